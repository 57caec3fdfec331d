#pragma once
// Measuring text: the interface lays out lines with the current provider; the renderer draws them
// with the same font. Sizes are in screen pixels.
#include <string_view>

class FontProvider {
  public:
    virtual ~FontProvider() = default;
    // Distance from the top of one line box to the top of the next at spacing 1.
    virtual float LineHeight(float _fontSize) const = 0;
    // Advance width of a single line of UTF-8 text (no markup, no line breaks).
    virtual float TextWidth(std::string_view _text, float _fontSize) const = 0;
    // Whether the font draws _codePoint (a font without one shows a box or nothing).
    virtual bool HasGlyph(char32_t _codePoint) const {
        (void)_codePoint;
        return true;
    }

    // The provider in use; a fixed-advance fallback until the backend installs a real font.
    static const FontProvider& Current();
    // Installs _provider (not owned; it must outlive its use). Null restores the fallback.
    static void SetCurrent(const FontProvider* _provider);
};
