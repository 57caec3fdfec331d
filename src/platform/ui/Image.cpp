/*
 * Turns an image component into textured or flat quads. Populate picks the route: without a
 * picture it draws a plain rectangle, simple and filled images become one quad, and sliced ones
 * become up to nine. Sprites may be trimmed, so the code places the remaining pixels inside the
 * full, untrimmed size before it scales or cuts them. Screen rectangles have y up and picture
 * rectangles y down, which is why vertical source coordinates run the other way.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/LayoutRect.h"

::Rect Image::DrawingRect() const {
    ::Rect r = Rect().GetRect();
    // A sliced image is meant to stretch, so it keeps the whole rectangle; the size checks prevent
    // a division by zero below.
    if (!sprite || !preserveAspect || type == ImageType::Sliced || sprite->fullSize.x <= 0 ||
        sprite->fullSize.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50.
    // With pivot.y 0.5 the spare 50 is split and y moves up by 25.
    const float spriteRatio = sprite->fullSize.x / sprite->fullSize.y;
    const float rectRatio = r.width / r.height;
    const Vec2 pivot = Rect().pivot;
    // Shrink the longer side around the pivot, as a picture fitted in a frame.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::AddLocalQuad(DrawList& _list, ::Rect _local, ::Rect _source) const {
    if (_local.width <= 0 || _local.height <= 0) return;
    Vec2 corners[4];
    LocalCorners(_local, corners);
    _list.AddQuad(sprite ? sprite->picture.get() : nullptr, _source, corners, DrawColor());
}

void Image::Populate(DrawList& _list) {
    if (!sprite || !sprite->picture) {
        if (hideWhenEmpty) return;
        if (type == ImageType::Filled) {
            ::Rect r = Rect().GetRect();
            const float f = Mathf::Clamp01(fillAmount);
            // Filling from the right keeps the right edge fixed: a quarter of a 100-wide rectangle
            // starts at 75 and is 25 wide.
            if (fillOrigin == FillOrigin::Right) r.x += r.width * (1 - f);
            r.width *= f;
            AddLocalQuad(_list, r, {});
        } else {
            AddLocalQuad(_list, Rect().GetRect(), {});
        }
        return;
    }
    switch (type) {
        case ImageType::Simple:
            PopulateSimple(_list, DrawingRect(), 1);
            break;
        case ImageType::Filled:
            PopulateSimple(_list, DrawingRect(), Mathf::Clamp01(fillAmount));
            break;
        case ImageType::Sliced:
            if (sprite->border.IsZero())
                PopulateSimple(_list, Rect().GetRect(), 1);
            else
                PopulateSliced(_list, Rect().GetRect());
            break;
    }
}

void Image::PopulateSimple(DrawList& _list, ::Rect _canvas, float _fill) const {
    const Sprite& s = *sprite;
    if (s.fullSize.x <= 0 || s.fullSize.y <= 0) return;
    // Example: a 100x100 sprite trimmed to 60x50 at offset (10, 20), drawn in a 200x200 canvas at
    // the origin, has scale 2 and covers x 20 to 140 and y 60 to 160.
    const float sx = _canvas.width / s.fullSize.x;
    const float sy = _canvas.height / s.fullSize.y;
    // The trimmed pixels inside the full canvas; offset is measured from its top-left corner.
    float left = _canvas.x + s.offset.x * sx;
    float right = left + s.rect.width * sx;
    const float top = _canvas.y + _canvas.height - s.offset.y * sy;
    const float bottom = top - s.rect.height * sy;
    ::Rect source = s.rect;
    if (_fill < 1) {
        // Cut at a line across the full canvas, then trim the source by the same share of the pixels.
        if (fillOrigin == FillOrigin::Left) {
            const float cut = _canvas.x + _canvas.width * _fill;
            // The cut falls in the trimmed margin, before the first remaining pixel, so there is
            // nothing to draw.
            if (cut <= left) return;
            if (cut < right) {
                // In the example above, a fill of 0.5 cuts at 100. That keeps 80 of the 120 screen
                // units, so 40 of the 60 source pixels.
                source.width *= (cut - left) / (right - left);
                right = cut;
            }
        } else {
            const float cut = _canvas.x + _canvas.width * (1 - _fill);
            if (cut >= right) return;
            if (cut > left) {
                // From the right, the same cut at 100 keeps 40 of 120, a third: the source starts
                // 40 pixels further in and is 20 wide. The start has to move before the width
                // shrinks, as it is worked out from the old width.
                const float keep = (right - cut) / (right - left);
                source.x += source.width * (1 - keep);
                source.width *= keep;
                left = cut;
            }
        }
    }
    AddLocalQuad(_list, {left, bottom, right - left, top - bottom}, source);
}

void Image::PopulateSliced(DrawList& _list, ::Rect _local) const {
    const Sprite& s = *sprite;
    // Borders are given on the full canvas; a trimmed sprite loses what was trimmed off each side.
    const float trimRight = s.fullSize.x - s.offset.x - s.rect.width;
    const float trimBottom = s.fullSize.y - s.offset.y - s.rect.height;
    // A left border of 12 with 4 pixels trimmed off that side leaves 8; a border that was trimmed
    // away entirely becomes 0.
    float bl = std::max(0.f, s.border.left - s.offset.x);
    float br = std::max(0.f, s.border.right - trimRight);
    float bt = std::max(0.f, s.border.top - s.offset.y);
    float bb = std::max(0.f, s.border.bottom - trimBottom);
    // Opposite borders together may not exceed the remaining pixels, or the source columns would
    // overlap.
    bl = std::min(bl, s.rect.width);
    br = std::min(br, s.rect.width - bl);
    bt = std::min(bt, s.rect.height);
    bb = std::min(bb, s.rect.height - bt);
    // One reference unit per sprite pixel; a rectangle smaller than its borders shrinks them evenly.
    float l = bl, r = br, b = bb, t = bt;
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each. Only the screen sizes
    // shrink; the source borders stay whole, so corners are squeezed and not cropped.
    if (l + r > _local.width && l + r > 0) {
        const float k = _local.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > _local.height && b + t > 0) {
        const float k = _local.height / (b + t);
        b *= k;
        t *= k;
    }
    // The four cuts on each axis bound three columns and three rows. Corners keep their border
    // size, edges stretch along one axis and the middle along both.
    const float xs[4] = {_local.x, _local.x + l, _local.x + _local.width - r, _local.x + _local.width};
    const float ys[4] = {_local.y, _local.y + b, _local.y + _local.height - t, _local.y + _local.height};
    const float us[4] = {s.rect.x, s.rect.x + bl, s.rect.x + s.rect.width - br, s.rect.x + s.rect.width};
    // Picture rows run top-down: the bottom screen row samples the bottom of the sprite.
    const float vs[4] = {s.rect.y + s.rect.height, s.rect.y + s.rect.height - bb, s.rect.y + bt, s.rect.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const ::Rect screen{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const ::Rect source{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            // A side without a border has an empty source strip, so its cells are skipped.
            if (source.width <= 0 || source.height <= 0) continue;
            AddLocalQuad(_list, screen, source);
        }
}
