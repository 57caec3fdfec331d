/*
 * Keeps the pixel size and the edge insets in file-level variables and derives the scale, the
 * canvas and the safe rectangles from them at each call. Nothing derived is stored, so size and
 * insets may be set in either order.
 */
#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
int width = 1080;
int height = 1920;
Insets insets;

float Sane(float _v) {
    return std::isfinite(_v) && _v > 0 ? _v : 0.f;
}
// Shrinks a pair of opposite insets that would meet, keeping their proportion.
void Fit(float& _a, float& _b, float _size) {
    // With _size 101 and insets 60 and 60, room is 100 and k is 100/120: both become 50 and one
    // pixel stays free.
    const float room = std::max(0.f, _size - 1);
    if (_a + _b <= room) return;
    const float k = room / (_a + _b);
    _a *= k;
    _b *= k;
}
}  // namespace

namespace Screen {
int Width() {
    return width;
}
int Height() {
    return height;
}
void SetSize(int _width, int _height) {
    // At least 1, so ScaleFactor() is above 0 and can be divided by.
    width = _width > 0 ? _width : 1;
    height = _height > 0 ? _height : 1;
}
float ScaleFactor() {
    return static_cast<float>(width) / ReferenceWidth;
}
Vec2 CanvasSize() {
    return {ReferenceWidth, static_cast<float>(height) / ScaleFactor()};
}

void SetSafeAreaInsets(Insets _pixels) {
    insets = {Sane(_pixels.left), Sane(_pixels.top), Sane(_pixels.right), Sane(_pixels.bottom)};
}

Rect SafeRect() {
    // Shrinks a copy: the reported insets apply in full again once the screen grows.
    Insets i = insets;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Fit(i.left, i.right, w);
    Fit(i.bottom, i.top, h);
    return {i.left, i.bottom, w - i.left - i.right, h - i.bottom - i.top};
}

Rect SafeCanvasRect() {
    const Rect r = SafeRect();
    const float s = ScaleFactor();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}
}  // namespace Screen
