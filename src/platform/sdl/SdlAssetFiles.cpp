#include "platform/sdl/SdlAssetFiles.h"

#include <SDL.h>

#include <memory>

namespace {
using Handle = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Handle Open(const std::string& _file) {
    return Handle(SDL_RWFromFile(_file.c_str(), "rb"), &SDL_RWclose);
}

bool Read(const std::string& _file, std::string& _bytes) {
    Handle in = Open(_file);
    if (!in) return false;
    const Sint64 size = SDL_RWsize(in.get());
    _bytes.clear();
    if (size > 0) _bytes.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    while (true) {
        const size_t got = SDL_RWread(in.get(), buffer, 1, sizeof buffer);
        if (got == 0) break;
        _bytes.append(buffer, got);
    }
    // A short read of a file that said how long it is means it could not be read whole.
    return size < 0 || static_cast<Sint64>(_bytes.size()) == size;
}
}  // namespace

namespace SdlAssetFiles {
ResourceStore::AssetFiles Make() {
    return {[](const std::string& _file) { return static_cast<bool>(Open(_file)); }, Read};
}
}  // namespace SdlAssetFiles
