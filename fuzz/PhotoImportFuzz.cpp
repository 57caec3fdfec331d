// A photo in the album as anyone might have made it, its picture decoded small and its character read
// the way the import reads them: never a crash;
// a character it brings back is added to a list like any other, and carried in a photo of our own
// she reads back the same but for her name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/photo/PhotoCharacter.h"
#include "game/photo/PhotoImport.h"
#include "platform/assets/Picture.h"
#include "platform/assets/Png.h"
#include "platform/core/Log.h"

namespace {
const std::set<std::string> Known{"Character", "Nose", "Eyes", "Lips", "Eyebrows", "Hair", "Bluza", "Fusta"};
const std::set<std::string> Base{"Character", "Nose", "Eyes", "Lips", "Eyebrows", "Hair"};

const std::vector<uint8_t>& SmallPng() {
    static const std::vector<uint8_t> png = [] {
        Picture picture(2, 2, PixelFormat::RGB24);
        std::vector<uint8_t> out;
        Png::Encode(picture, out);
        return out;
    }();
    return png;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    Log::SetSink([](LogLevel, std::string_view) {});
    // The import decodes only what its header says is screen-sized; here a smaller bound keeps runs quick.
    int width = 0, height = 0;
    if (Png::ReadSize(_data, _size, width, height) && width <= 1024 && height <= 1024) {
        std::string why;
        if (!Png::DecodeSmall(_data, _size, 8, &why) && why.empty()) std::abort();  // a refusal says why
    }
    const PhotoCharacter::Result found = PhotoCharacter::Extract(_data, _size, Known);
    if (!found.character) {
        if (found.message.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    SaveCharacters list;
    int saves = 0;
    const PhotoImport::Outcome added = PhotoImport::Add(list, *found.character, Base, [&] { ++saves; });
    if (added.added != (list.FullCharacters.size() == 1) || (added.added && saves != 1)) std::abort();
    const std::vector<uint8_t> again = PhotoCharacter::Embed(SmallPng(), *found.character);
    const PhotoCharacter::Result back = PhotoCharacter::Extract(again.data(), again.size(), Known);
    // The name stays on the device: everything else comes back.
    SaveCharacter carried(*found.character);
    carried.Name.clear();
    if (!back.character || !back.character->SameAs(carried)) std::abort();
    return 0;
}
