// The interface font draws names in every script a player may type, through the system's fonts for
// what the game's own font lacks (the Noto families that scripts/setup installs).
#include <gtest/gtest.h>

#include "platform/sdl/SdlFont.h"

TEST(SdlFont, LettersTheGameFontLacksComeFromTheSystemFontsAndTheRestAreRefused) {
    SdlFont font;
    ASSERT_TRUE(font.Open());
    struct Case {
        const char* what;
        char32_t letter;
        const char* text;
    };
    for (const Case& c :
         {Case{"Latin", U'a', "Mia"}, Case{"Hebrew", U'\u05e9', "\u05e9\u05e8\u05d4"},
          Case{"Arabic", U'\u0646', "\u0646\u0627\u062f\u064a\u0629"},
          Case{"Chinese", U'\u96ea', "\u5c0f\u96ea"}, Case{"Japanese", U'\u3055', "\u3055\u304f\u3089"},
          Case{"emoji", U'\U0001F600', "\U0001F600"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(font.HasGlyph(c.letter));
        const float width = font.TextWidth(c.text, 40);
        EXPECT_GT(width, 10.f);
        EXPECT_LT(width, 400.f) << "drawn at the line's size";
        // Mixed with Latin, the line is as wide as its parts.
        const std::string mixed = std::string("Mia ") + c.text;
        EXPECT_NEAR(font.TextWidth(mixed, 40), font.TextWidth("Mia ", 40) + width, 6.f);
    }
    // A private-use code point no font draws: refused, so the name field says so.
    EXPECT_FALSE(font.HasGlyph(U'\U0010FFFD'));
}
