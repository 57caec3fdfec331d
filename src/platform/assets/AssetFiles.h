#pragma once
// Small file helpers of the resource store and its readers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace AssetFiles {
inline std::string LastPart(const std::string& _path) {
    const size_t slash = _path.find_last_of('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

inline bool ReadFile(const std::string& _file, std::string& _out) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return false;
    _out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

inline bool IsFile(const std::string& _file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(_file, ec);
}
}  // namespace AssetFiles
