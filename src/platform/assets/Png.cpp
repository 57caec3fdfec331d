#include "platform/assets/Png.h"

#include <png.h>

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
    if (_picture.width <= 0 || _picture.height <= 0 ||
        _picture.pixels.size() <
            static_cast<size_t>(_picture.width) * _picture.height * _picture.BytesPerPixel()) {
        SetError(_error, "picture has no pixels to encode");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_picture.width);
    image.height = static_cast<png_uint_32>(_picture.height);
    image.format = _picture.format == PixelFormat::RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, _picture.pixels.data(), 0, nullptr)) {
        SetError(_error, std::string("PNG encode: ") + image.message);
        return false;
    }
    _out.resize(size);
    if (!png_image_write_to_memory(&image, _out.data(), &size, 0, _picture.pixels.data(), 0, nullptr)) {
        SetError(_error, std::string("PNG encode: ") + image.message);
        _out.clear();
        return false;
    }
    _out.resize(size);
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
