#pragma once
// The screen in pixels and the interface canvas laid over it: 1080 reference units wide, its height
// following the screen's aspect ratio. World positions are screen pixels, origin bottom-left, y up.
#include "platform/core/Math.h"

// Screen edges covered by cut-outs, rounded corners or system bars, in pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

namespace Screen {
constexpr float ReferenceWidth = 1080.f;
int Width();
int Height();
void SetSize(int _width, int _height);
// Pixels per reference unit.
float ScaleFactor();
// Canvas size in reference units.
Vec2 CanvasSize();

// The platform reports the insets (a phone's cut-outs; --safe-area on the desktop). Negative or
// non-finite values count as 0.
void SetSafeAreaInsets(Insets _pixels);
// The screen less the insets, in pixels; insets larger than the screen leave at least one pixel.
Rect SafeRect();
// The same rectangle in canvas units (origin at the canvas's bottom-left corner).
Rect SafeCanvasRect();
}  // namespace Screen
