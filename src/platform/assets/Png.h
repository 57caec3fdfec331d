#pragma once
// PNG decoding and encoding (libpng). Decoding always gives 8-bit RGBA; encoding keeps the picture's
// format (RGBA32 or RGB24). Failures return nullptr / false and describe the problem in _error.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Picture.h"

namespace Png {
PicturePtr Decode(const uint8_t* _data, size_t _size, std::string* _error = nullptr);
// How hard the encoder works. The defaults were chosen by timing photos of the game's art and of
// fine detail (bench_photobench, BM_EncodeSettings): zlib level 1 with the "up" filter is about
// eight times faster than level 6 with every filter, for files 10 to 40 % larger.
struct EncodeOptions {
    int level = 1;       // zlib level, 0 to 9
    int filters = 0x20;  // libpng filter flags (PNG_FILTER_UP)
};
bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, std::string* _error = nullptr);
bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, const EncodeOptions& _options,
            std::string* _error = nullptr);
// The width and height its header gives, without decoding anything; false when it has none.
bool ReadSize(const uint8_t* _data, size_t _size, int& _width, int& _height);
// Decodes into a picture at most _width wide (the height in proportion), row by row, so a large picture
// never lies in memory whole; every row is still read and checked. An interlaced picture is decoded
// whole and then made small.
PicturePtr DecodeSmall(const uint8_t* _data, size_t _size, int _width, std::string* _error = nullptr);
// Writes through a temporary file and a rename, so a failed save leaves no half-written file.
bool Save(const Picture& _picture, const std::string& _filePath, std::string* _error = nullptr);
}  // namespace Png
