#include "game/state/SaveCharacters.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "game/state/CharacterListReader.h"
#include "game/state/SaveFileRecovery.h"
#include "game/state/SaveProblem.h"
#include "game/state/SaveXmlDocument.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Memory.h"

namespace {
using CharacterList = std::vector<std::shared_ptr<SaveCharacter>>;

using namespace std::string_view_literals;

// Exactly what WriteList writes, so the whole document goes into one buffer of its final size.
size_t ListSize(const CharacterList& _list, std::string_view _wrapper, std::string_view _item) {
    using SaveXmlWriter::EscapedAttributeSize;
    using SaveXmlWriter::IntSize;
    if (_list.empty()) return 7 + _wrapper.size();  // "\n  <" wrapper " />"
    size_t bytes = 11 + 2 * _wrapper.size();        // "\n  <" wrapper ">" ... "\n  </" wrapper ">"
    for (const auto& character : _list) {
        if (!character) continue;
        // "\n    <" item " Name=\"" name "\" Level=\"" level "\">" layers "\n    </" item ">"
        bytes += 6 + _item.size() + 7 + EscapedAttributeSize(character->Name) + 9 +
                 IntSize(character->Level) + 2 + 7 + _item.size() + 1;
        for (const auto& layer : character->Layers) {
            if (!layer) continue;
            // "\n        <Layer ID=\"" id "\" Index=\"" index "\" Color=\"" color "\" />"
            bytes += 20 + EscapedAttributeSize(layer->ID) + 9 + IntSize(layer->Index) + 9 +
                     IntSize(layer->Color) + 4;
        }
        // "\n      <Layers />" or "\n      <Layers>" ... "\n      </Layers>"
        bytes += character->Layers.empty() ? 17 : 15 + 16;
    }
    return bytes;
}

char* WriteList(char* _at, const CharacterList& _list, std::string_view _wrapper, std::string_view _item) {
    using SaveXmlWriter::Put;
    using SaveXmlWriter::PutEscapedAttributeValue;
    using SaveXmlWriter::PutInt;
    _at = Put(_at, "\n  <"sv);
    _at = Put(_at, _wrapper);
    if (_list.empty()) return Put(_at, " />"sv);
    _at = Put(_at, ">"sv);
    for (const auto& character : _list) {
        if (!character) continue;
        _at = Put(_at, "\n    <"sv);
        _at = Put(_at, _item);
        _at = Put(_at, " Name=\""sv);
        _at = PutEscapedAttributeValue(_at, character->Name);
        _at = Put(_at, "\" Level=\""sv);
        _at = PutInt(_at, character->Level);
        if (character->Layers.empty()) {
            _at = Put(_at, "\">\n      <Layers />"sv);
        } else {
            _at = Put(_at, "\">\n      <Layers>"sv);
            for (const auto& layer : character->Layers) {
                if (!layer) continue;
                _at = Put(_at, "\n        <Layer ID=\""sv);
                _at = PutEscapedAttributeValue(_at, layer->ID);
                _at = Put(_at, "\" Index=\""sv);
                _at = PutInt(_at, layer->Index);
                _at = Put(_at, "\" Color=\""sv);
                _at = PutInt(_at, layer->Color);
                _at = Put(_at, "\" />"sv);
            }
            _at = Put(_at, "\n      </Layers>"sv);
        }
        _at = Put(_at, "\n    </"sv);
        _at = Put(_at, _item);
        _at = Put(_at, ">"sv);
    }
    _at = Put(_at, "\n  </"sv);
    _at = Put(_at, _wrapper);
    return Put(_at, ">"sv);
}

}  // namespace

std::string SaveCharacters::ToXml() const {
    std::string out;
    SaveXmlWriter::BeginDocument(out, "CharacterCollection");
    out += '>';
    const size_t head = out.size();
    constexpr std::string_view Tail = "\n</CharacterCollection>";
    const size_t size = head + ListSize(BaseCharacters, "BaseCharacters", "BaseCharacter") +
                        ListSize(FullCharacters, "Characters", "Character") + Tail.size();
    // A little slack, so that a size that missed is caught below before it could write past the end.
    out.reserve(size + 64);
    Memory::PreferLargePages(out.data(), size + 64);
    out.resize(size + 64);
    char* at = out.data() + head;
    at = WriteList(at, BaseCharacters, "BaseCharacters", "BaseCharacter");
    at = WriteList(at, FullCharacters, "Characters", "Character");
    at = SaveXmlWriter::Put(at, Tail);
    if (static_cast<size_t>(at - out.data()) != size) std::abort();  // the sizes above are wrong
    out.resize(size);
    return out;
}

std::shared_ptr<SaveCharacters> SaveCharacters::FromXml(std::string_view _text, const std::string& _file) {
    return CharacterListReader::Read(_text, _file);
}

void SaveCharacters::SaveTo(const std::string& _path, bool _sync) const {
    SaveXmlWriter::WriteFile(_path, ToXml(), _sync);
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadFrom(const std::string& _path) {
    return FromXml(SaveXmlDocument::ReadFile(_path), _path);
}

void SaveCharacters::Save() const {
    const std::string path = DataFolder::File(DefaultFilename);
    try {
        SaveFileRecovery::RefuseIfHeld(path);
        try {
            SaveTo(path);
        } catch (const std::bad_alloc&) {
            throw SaveFileError(path, 0, 0, "out of memory while saving", SaveFileError::Kind::NotWritten);
        }
    } catch (const SaveFileError&) {
        // Every caller keeps the list in memory; she only has to know it is not on the device yet.
        SaveProblem::Tell(SaveFileRecovery::Held(path) ? SaveProblem::KeptUnread : SaveProblem::NotSaved);
        throw;
    }
}

std::shared_ptr<SaveCharacters> SaveCharacters::Load() {
    const std::string path = DataFolder::File(DefaultFilename);
    if (!Files::Exists(path)) {
        auto characters = std::make_shared<SaveCharacters>();
        characters->SaveTo(path);
        return characters;
    }
    return LoadFrom(path);
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadOrRecover() {
    if (!DataFolder::Usable()) SaveProblem::Tell(SaveProblem::NoDataFolder);
    return SaveFileRecovery::Load<SaveCharacters>(
        DataFolder::File(DefaultFilename), [] { return std::make_shared<SaveCharacters>(); },
        "an empty character list", SaveProblem::Unreadable);
}
