#pragma once
// PNG decoding and encoding (libpng). Decoding always gives 8-bit RGBA; encoding keeps the picture's
// format (RGBA32 or RGB24). Failures return nullptr / false and describe the problem in _error.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Picture.h"

namespace Png {
PicturePtr Decode(const uint8_t* _data, size_t _size, std::string* _error = nullptr);
bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, std::string* _error = nullptr);
// Writes through a temporary file and a rename, so a failed save leaves no half-written file.
bool Save(const Picture& _picture, const std::string& _filePath, std::string* _error = nullptr);
}  // namespace Png
