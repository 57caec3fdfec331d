#pragma once
// Reading back the drawn screen. Valid at the end of a frame (after drawing, e.g. from a routine
// waiting for EndOfFrame): the backend keeps the frame until then.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/assets/Picture.h"

namespace ScreenCapture {
// The whole screen as a 24-bit RGB picture exactly the screen's size.
// None (with a line in the log) when there is no memory for the picture.
PicturePtr Capture();
// Copies a screen rectangle (pixels, from the top-left corner) into _target at (_destX, _destY),
// clipped to both. False when nothing could be read.
bool ReadPixels(Picture& _target, int _x, int _y, int _width, int _height, int _destX, int _destY);

// Backend side: fills _rgb (tightly packed RGB rows, top to bottom) with a screen rectangle.
using Reader = std::function<bool(int _x, int _y, int _width, int _height, uint8_t* _rgb)>;
void SetReader(Reader _reader);
}  // namespace ScreenCapture
