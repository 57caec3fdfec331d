/*
 * Copies pixels of the drawn screen into pictures through a reader function that the backend
 * installs with SetReader. Capture allocates a screen-sized picture and fills it with ReadPixels,
 * which clips the rectangle, reads it into a temporary RGB buffer and converts it row by row.
 */
#include "platform/services/ScreenCapture.h"

#include <new>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace {
ScreenCapture::Reader& CurrentReader() {
    static ScreenCapture::Reader reader;
    return reader;
}
}  // namespace

namespace ScreenCapture {
void SetReader(Reader _reader) {
    CurrentReader() = std::move(_reader);
}

PicturePtr Capture() {
    try {
        auto picture = std::make_shared<Picture>(Screen::Width(), Screen::Height(), PixelFormat::RGB24);
        picture->name = "Screen";
        // The result is not checked: when nothing could be read, the picture is still returned, as
        // it was allocated. Running out of memory for the temporary buffer ends in the catch below
        // too.
        ReadPixels(*picture, 0, 0, picture->width, picture->height, 0, 0);
        picture->MarkChanged();
        return picture;
    } catch (const std::bad_alloc&) {
        Log::Error("<<< Capture >>> Out of memory for a picture of the screen; nothing captured");
        return nullptr;
    }
}

bool ReadPixels(Picture& _target, int _x, int _y, int _width, int _height, int _destX, int _destY) {
    // Clip the source to the screen and the destination to the picture.
    int x0 = std::max({_x, 0, _x - _destX}), y0 = std::max({_y, 0, _y - _destY});
    // Source and destination are clipped together: with _x 0 and _destX -10, x0 becomes 10, and
    // that column lands in column 0 of the picture.
    int x1 = std::min({_x + _width, Screen::Width(), _x + (_target.width - _destX)});
    int y1 = std::min({_y + _height, Screen::Height(), _y + (_target.height - _destY)});
    if (x1 <= x0 || y1 <= y0) return false;
    if (!CurrentReader()) {
        Log::Warning("<<< Capture >>> No screen to read: the picture stays as it was");
        return false;
    }
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 0);
    if (!CurrentReader()(x0, y0, w, h, rgb.data())) {
        Log::Warning("<<< Capture >>> Reading the screen failed");
        return false;
    }
    const int bpp = _target.BytesPerPixel();
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = rgb.data() + static_cast<size_t>(row) * w * 3;
        // Adds what clipping cut off the left and top, so the remaining pixels keep their place.
        uint8_t* dst = _target.Row(_destY + (y0 - _y) + row) + static_cast<size_t>(_destX + (x0 - _x)) * bpp;
        if (bpp == 3) {
            std::memcpy(dst, src, static_cast<size_t>(w) * 3);
        } else {
            for (int i = 0; i < w; ++i) {
                dst[i * 4 + 0] = src[i * 3 + 0];
                dst[i * 4 + 1] = src[i * 3 + 1];
                dst[i * 4 + 2] = src[i * 3 + 2];
                // The screen has no alpha to copy, so the pixels are made opaque.
                dst[i * 4 + 3] = 255;
            }
        }
    }
    _target.MarkChanged();
    return true;
}
}  // namespace ScreenCapture
