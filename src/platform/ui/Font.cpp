/*
 * Holds the font provider in use for the whole program and falls back to fixed-width metrics while
 * none is installed.
 */
#include "platform/ui/Font.h"

#include "platform/ui/FixedAdvanceFont.h"

namespace {
const FixedAdvanceFont Fallback;
const FontProvider* Installed = nullptr;
}  // namespace

const FontProvider& FontProvider::Current() {
    return Installed ? *Installed : Fallback;
}
void FontProvider::SetCurrent(const FontProvider* _provider) {
    Installed = _provider;
}

float FixedAdvanceFont::TextWidth(std::string_view _text, float _fontSize) const {
    // At size 20, "é1" is three bytes but two code points, so it measures 2 * 0.5 * 20 = 20.
    int codePoints = 0;
    for (unsigned char ch : _text)
        if ((ch & 0xC0) != 0x80) ++codePoints;  // count lead bytes only
    return static_cast<float>(codePoints) * Advance * _fontSize;
}
