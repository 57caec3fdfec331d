#include "platform/assets/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
void SetError(std::string* _error, const std::string& _message) {
    if (_error) *_error = _message;
}
}  // namespace

namespace Png {
PicturePtr Decode(const uint8_t* _data, size_t _size, std::string* _error) {
    if (!_data || _size < 8 || png_sig_cmp(_data, 0, 8) != 0) {
        SetError(_error, "not a PNG file");
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, _data, _size)) {
        SetError(_error, std::string("PNG header: ") + image.message);
        return nullptr;
    }
    // Guard against absurd sizes from damaged headers before allocating.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        SetError(_error, "PNG size out of range: " + std::to_string(image.width) + " x " +
                             std::to_string(image.height));
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto picture = std::make_shared<Picture>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
        SetError(_error, std::string("PNG data: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return picture;
}

bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, std::string* _error) {
    return Encode(_picture, _out, EncodeOptions{}, _error);
}

bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, const EncodeOptions& _options,
            std::string* _error) {
    _out.clear();
    if (_picture.width <= 0 || _picture.height <= 0 ||
        _picture.pixels.size() <
            static_cast<size_t>(_picture.width) * _picture.height * _picture.BytesPerPixel()) {
        SetError(_error, "picture has no pixels to encode");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(_error, "PNG encode: out of memory");
        return false;
    }
    // libpng reports errors by jumping back here; nothing with a destructor is made after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        _out.clear();
        SetError(_error, "PNG encode failed");
        return false;
    }
    // Compressed photos are rarely above a third of the raw size: one reserve covers most.
    _out.reserve(_picture.pixels.size() / 3);
    png_set_write_fn(
        png, &_out,
        [](png_structp _png, png_bytep _data, png_size_t _size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(_png));
            try {
                out->insert(out->end(), _data, _data + _size);
            } catch (...) {
                png_error(_png, "out of memory");  // no exception may cross libpng
            }
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(_picture.width),
                 static_cast<png_uint_32>(_picture.height), 8,
                 _picture.format == PixelFormat::RGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, _options.level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, _options.filters);
    png_write_info(png, info);
    for (int y = 0; y < _picture.height; ++y) png_write_row(png, _picture.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Save(const Picture& _picture, const std::string& _filePath, std::string* _error) {
    std::vector<uint8_t> bytes;
    if (!Encode(_picture, bytes, _error)) return false;
    const std::string temp = _filePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            SetError(_error, "cannot write " + temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, _filePath, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        SetError(_error, "cannot rename to " + _filePath);
        return false;
    }
    return true;
}
}  // namespace Png
