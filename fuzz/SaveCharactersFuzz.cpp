// characters.xml as anyone might have left it: the reader either refuses it with a SaveFileError or
// gives a list that writes back in the game's own form and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"

namespace {
bool SameList(const std::vector<std::shared_ptr<SaveCharacter>>& _a,
              const std::vector<std::shared_ptr<SaveCharacter>>& _b) {
    if (_a.size() != _b.size()) return false;
    for (size_t i = 0; i < _a.size(); ++i)
        if (!_a[i]->SameAs(*_b[i])) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    const std::string_view text(reinterpret_cast<const char*>(_data), _size);
    std::shared_ptr<SaveCharacters> list;
    try {
        list = SaveCharacters::FromXml(text, "fuzz.xml");
    } catch (const SaveFileError&) {
        return 0;
    }
    // What is read is what the game would save next (broken UTF-8 in names becomes U+FFFD there); what it
    // saves must read back unchanged and save again byte for byte.
    const std::string written = list->ToXml();
    std::shared_ptr<SaveCharacters> again = SaveCharacters::FromXml(written, "written.xml");
    const std::string rewritten = again->ToXml();
    std::shared_ptr<SaveCharacters> third = SaveCharacters::FromXml(rewritten, "rewritten.xml");
    if (rewritten != written || !SameList(again->BaseCharacters, third->BaseCharacters) ||
        !SameList(again->FullCharacters, third->FullCharacters) ||
        again->BaseCharacters.size() != list->BaseCharacters.size() ||
        again->FullCharacters.size() != list->FullCharacters.size())
        std::abort();
    return 0;
}
