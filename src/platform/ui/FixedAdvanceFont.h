#pragma once
// Fallback font metrics: every code point advances the same width. Tests lay out text with it
// (exact, font-free numbers) and it stands in when no font file could be opened.
#include "platform/ui/Font.h"

class FixedAdvanceFont : public FontProvider {
  public:
    static constexpr float Advance = 0.5f;  // of the font size, per code point
    static constexpr float Line = 1.25f;    // line height as a multiple of the font size

    float LineHeight(float _fontSize) const override { return _fontSize * Line; }
    float TextWidth(std::string_view _text, float _fontSize) const override;
};
