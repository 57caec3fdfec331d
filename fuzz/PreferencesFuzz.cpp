// preferences.json as anyone might have left it, read the way the game reads it (from the data
// folder): never a crash; whatever was read saves and reads back the same; a file that could not be
// read (too big, nested too deep) is never written over.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : ".");
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    Log::SetSink([](LogLevel, std::string_view) {});
    DataFolder::SetPath(Folder());
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::string file = DataFolder::File(PreferenceStore::DefaultFilename);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    PreferenceStore::Reset();
    const float music = PreferenceStore::GetFloat("music", -5.f);
    const int age = PreferenceStore::GetInt("Age", -5);
    const bool hadSound = PreferenceStore::HasKey("sound");
    if (!PreferenceStore::Save()) {
        std::ifstream in(file, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (kept != std::string(reinterpret_cast<const char*>(_data), _size)) std::abort();
        return 0;
    }
    PreferenceStore::Reset();
    if (PreferenceStore::GetFloat("music", -5.f) != music || PreferenceStore::GetInt("Age", -5) != age ||
        PreferenceStore::HasKey("sound") != hadSound)
        std::abort();
    return 0;
}
