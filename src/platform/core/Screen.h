#pragma once
// The screen in pixels and the interface canvas laid over it: 1080 reference units wide, its height
// following the screen's aspect ratio. World positions are screen pixels, origin bottom-left, y up.
#include "platform/core/Math.h"

namespace Screen {
constexpr float ReferenceWidth = 1080.f;
int Width();
int Height();
void SetSize(int _width, int _height);
// Pixels per reference unit.
float ScaleFactor();
// Canvas size in reference units.
Vec2 CanvasSize();
}  // namespace Screen
