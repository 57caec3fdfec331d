/*
 * Gives a test a directory of its own, with small helpers that write, read and list files in it by
 * plain name. The object owns the directory from its constructor to its destructor.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-test-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself, so pattern then holds the real path. An
        // empty path marks a failure.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& _name) const { return path + "/" + _name; }

    void Write(const std::string& _name, const std::string& _bytes) const {
        std::ofstream out(File(_name), std::ios::binary | std::ios::trunc);
        out << _bytes;
    }
    std::string Read(const std::string& _name) const { return ReadPath(File(_name)); }
    static std::string ReadPath(const std::string& _path) {
        // A missing file reads as an empty string, just like an empty one.
        std::ifstream in(_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path;
};
