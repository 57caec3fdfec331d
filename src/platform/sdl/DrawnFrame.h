#pragma once
// What one frame puts on screen, item by item: each quad or text with the clip it is drawn in, the
// pixels it may touch and a key of everything that decides its pixels. Two frames compare as the same
// pixels, or as the few areas where the later one may differ: the items added, removed or changed
// (moved, tinted, faded, another picture version) and the ones whose order changed.
#include <cstddef>
#include <cstdint>
#include <vector>

class DrawList;
class FontProvider;

// Whole pixels, rows counted from the top; x1 and y1 are one past the last pixel.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    PixelRect Intersect(const PixelRect& _o) const;
    PixelRect Union(const PixelRect& _o) const;  // the box around both
    bool Overlaps(const PixelRect& _o) const { return !Intersect(_o).Empty(); }
    bool Contains(const PixelRect& _o) const {
        return _o.Empty() || (_o.x0 >= x0 && _o.y0 >= y0 && _o.x1 <= x1 && _o.y1 <= y1);
    }
    bool operator==(const PixelRect&) const = default;
};

class DrawnFrame {
  public:
    struct Item {
        int command = 0;       // index in the list's commands
        bool clipped = false;  // drawn inside `clip`
        PixelRect clip;        // the whole pixels the clip touches (may be empty)
        PixelRect bounds;      // the pixels it may touch, inside the screen and its clip
        uint64_t hash = 0;
        uint32_t first = 0, count = 0;  // its words in the key
    };

    // Records _list as drawn on a _width x _height screen; texts are measured with _font (none: they
    // draw nothing).
    void Record(const DrawList& _list, int _width, int _height, const FontProvider* _font);
    // Holds nothing known (never drawn, or its pixels were lost).
    void Forget() { known = false; }
    bool Known() const { return known; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<Item>& Items() const { return items; }

    // True when this frame puts the same pixels on screen as _before.
    bool SameAs(const DrawnFrame& _before) const;
    // The areas where this frame's pixels may differ from _before's, merged into at most _most; the
    // whole screen when _before is not known, has another size or the changes cover most of it.
    std::vector<PixelRect> ChangesSince(const DrawnFrame& _before, size_t _most = 8) const;
    PixelRect Screen() const { return {0, 0, width, height}; }

    // The whole pixels a clip rectangle (y up, as in the draw list) touches.
    static PixelRect ClipPixels(float _x, float _y, float _w, float _h, int _height);

  private:
    bool Equal(const Item& _a, const DrawnFrame& _other, const Item& _b) const;
    std::vector<Item> items;  // only those that may touch a pixel
    std::vector<uint32_t> words;
    int width = 0, height = 0;
    bool known = false;
};
