#pragma once
// Files made outside the project, kept byte for byte under tests/fixtures/. A missing one fails the
// test with its path instead of reading as an empty file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string FixturePath(const std::string& _relative) {
    const std::string path = std::string(DRESSUP_SOURCE_DIR) + "/tests/fixtures/" + _relative;
    if (!std::filesystem::is_regular_file(path)) ADD_FAILURE() << "missing fixture " << path;
    return path;
}

inline std::string ReadFixture(const std::string& _relative) {
    const std::string path = FixturePath(_relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read fixture " << path;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
