#pragma once
// A sprite: a rectangle of a picture. A trimmed sprite keeps the size of its full canvas and the
// offset of its pixels in it, so an image draws it as if untrimmed.
#include <memory>
#include <string>

#include "platform/assets/Picture.h"
#include "platform/core/Math.h"

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // nine-slice insets in pixels of the full canvas
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
  public:
    std::string name;
    PicturePtr picture;
    Rect rect;      // the sprite's pixels in the picture: x, y from the picture's top-left corner
    Vec2 fullSize;  // size of the untrimmed canvas in pixels
    Vec2 offset;    // top-left of rect's pixels inside the untrimmed canvas (y down)
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    // A sprite covering a rectangle of a picture, untrimmed (rect y counted from the top).
    static std::shared_ptr<Sprite> Create(PicturePtr _picture, Rect _rect, Vec2 _pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->picture = std::move(_picture);
        s->rect = _rect;
        s->fullSize = {_rect.width, _rect.height};
        s->pivot = _pivot;
        return s;
    }
};
using SpritePtr = std::shared_ptr<Sprite>;
