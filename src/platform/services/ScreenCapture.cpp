#include "platform/services/ScreenCapture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace {
ScreenCapture::Reader& CurrentReader() {
    static ScreenCapture::Reader reader;
    return reader;
}

void AppendBytes(png_structp _png, png_bytep _data, png_size_t _length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(_png));
    out->insert(out->end(), _data, _data + _length);
}
}  // namespace

namespace ScreenCapture {
void SetReader(Reader _reader) { CurrentReader() = std::move(_reader); }

PicturePtr Capture() {
    auto picture = std::make_shared<Picture>(Screen::Width(), Screen::Height(), PixelFormat::RGB24);
    picture->name = "Screen";
    ReadPixels(*picture, 0, 0, picture->width, picture->height, 0, 0);
    picture->MarkChanged();
    return picture;
}

bool ReadPixels(Picture& _target, int _x, int _y, int _width, int _height, int _destX, int _destY) {
    // Clip the source to the screen and the destination to the picture.
    int x0 = std::max({_x, 0, _x - _destX}), y0 = std::max({_y, 0, _y - _destY});
    int x1 = std::min({_x + _width, Screen::Width(), _x + (_target.width - _destX)});
    int y1 = std::min({_y + _height, Screen::Height(), _y + (_target.height - _destY)});
    if (x1 <= x0 || y1 <= y0) return false;
    if (!CurrentReader()) {
        Log::Warning("<Capture> No screen to read: the picture stays as it was");
        return false;
    }
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 0);
    if (!CurrentReader()(x0, y0, w, h, rgb.data())) {
        Log::Warning("<Capture> Reading the screen failed");
        return false;
    }
    const int bpp = _target.BytesPerPixel();
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = rgb.data() + static_cast<size_t>(row) * w * 3;
        uint8_t* dst = _target.Row(_destY + (y0 - _y) + row) + static_cast<size_t>(_destX + (x0 - _x)) * bpp;
        if (bpp == 3) {
            std::memcpy(dst, src, static_cast<size_t>(w) * 3);
        } else {
            for (int i = 0; i < w; ++i) {
                dst[i * 4 + 0] = src[i * 3 + 0];
                dst[i * 4 + 1] = src[i * 3 + 1];
                dst[i * 4 + 2] = src[i * 3 + 2];
                dst[i * 4 + 3] = 255;
            }
        }
    }
    _target.MarkChanged();
    return true;
}

std::vector<uint8_t> EncodePng(const Picture& _picture) {
    std::vector<uint8_t> out;
    if (_picture.width <= 0 || _picture.height <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        Log::Error("<Capture> PNG encoding failed");
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    const int colorType = _picture.format == PixelFormat::RGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(_picture.width), static_cast<png_uint_32>(_picture.height), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < _picture.height; ++y) png_write_row(png, const_cast<png_bytep>(_picture.Row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
}  // namespace ScreenCapture
