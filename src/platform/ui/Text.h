#pragma once
// A text label. Sizes are in reference units. Link markup <link="target">words</link> is stripped for
// display; FindLinkAt tells which link (if any) lies under a screen point.
#include <string>
#include <vector>

#include "platform/ui/Drawable.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Drawable {
  public:
    std::string text;
    float fontSize = 40;
    float lineSpacing = 1;  // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at spaces to fit the width; false lets lines run over
    // Links show in their own colour, underlined, so a player sees what can be tapped.
    bool styleLinks = true;
    Color linkColor{0.23f, 0.42f, 0.88f, 1};

    struct Link {
        std::string target;
        size_t begin = 0, end = 0;  // byte range in the text without markup
    };
    struct Line {
        size_t begin = 0, end = 0;  // byte range in the text without markup
        float x = 0, top = 0;       // left and top of the line box, local space
        float width = 0;
    };

    // Lines as laid out in the current rectangle.
    std::vector<Line> Layout() const;
    float LineHeight() const;  // local units, line spacing applied
    // Size the text needs: the widest unwrapped line; the height of the wrapped lines.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Target of the link under the screen point, or empty.
    std::string FindLinkAt(Vec2 _screen) const;

    void Populate(DrawList& _list) override;

  private:
    struct Parsed {
        std::string display;
        std::vector<Link> links;
    };
    Parsed Parse() const;
    std::vector<Line> LayoutParsed(const std::string& _display, float _width) const;
    float Width(std::string_view _s) const;  // local units
    float PixelScale() const;                // screen pixels per local unit (vertical)
};
