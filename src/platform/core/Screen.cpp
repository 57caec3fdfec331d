#include "platform/core/Screen.h"

namespace {
int width = 1080;
int height = 1920;
}  // namespace

namespace Screen {
int Width() { return width; }
int Height() { return height; }
void SetSize(int _width, int _height) {
    width = _width > 0 ? _width : 1;
    height = _height > 0 ? _height : 1;
}
float ScaleFactor() { return static_cast<float>(width) / ReferenceWidth; }
Vec2 CanvasSize() { return {ReferenceWidth, static_cast<float>(height) / ScaleFactor()}; }
}  // namespace Screen
