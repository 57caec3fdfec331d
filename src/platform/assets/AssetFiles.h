#pragma once
// Small file helpers of the resource store and its readers. Files are found and read on disk unless
// the platform installed its own way (a phone reads the files packed into the app); the installed
// functions run on the loading thread too.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/assets/Png.h"

namespace AssetFiles {
struct Access {
    std::function<bool(const std::string& _file)> exists;
    std::function<bool(const std::string& _file, std::string& _bytes)> read;
};
// Set before the first load.
inline Access& Installed() {
    static Access access;
    return access;
}

inline std::string LastPart(const std::string& _path) {
    const size_t slash = _path.find_last_of('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

inline bool ReadFile(const std::string& _file, std::string& _out) {
    if (Installed().read) return Installed().read(_file, _out);
    std::ifstream in(_file, std::ios::binary);
    if (!in) return false;
    _out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

inline bool IsFile(const std::string& _file) {
    if (Installed().exists) return Installed().exists(_file);
    std::error_code ec;
    return std::filesystem::is_regular_file(_file, ec);
}

inline PicturePtr ReadPng(const std::string& _file, std::string& _error) {
    std::string bytes;
    if (!ReadFile(_file, bytes)) {
        _error = "cannot open " + _file;
        return nullptr;
    }
    std::string why;
    PicturePtr p = Png::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    if (!p) _error = _file + ": " + why;
    return p;
}
}  // namespace AssetFiles
