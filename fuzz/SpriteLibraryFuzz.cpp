// A sprite library's description as anyone might have left it, beside a small atlas picture: loaded or
// refused with a message, never a crash; every sprite of a loaded library lies inside its picture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-fuzz-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data()) ? pattern : ".";
        Png::Save(Picture(8, 4), made + "/atlas.png");
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    Log::SetSink([](LogLevel, std::string_view) {});
    ResourceStore::SetRoot(Folder());
    std::ofstream(Folder() + "/Lib.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    SpriteLibraryPtr library = ResourceStore::Load<SpriteLibrary>("Lib");
    if (!library || !library->atlas) return 0;
    for (const SpritePtr& sprite : library->atlas->sprites) {
        const Rect r = sprite->rect;
        if (r.x < 0 || r.y < 0 || r.x + r.width > sprite->picture->width ||
            r.y + r.height > sprite->picture->height)
            std::abort();
    }
    return 0;
}
