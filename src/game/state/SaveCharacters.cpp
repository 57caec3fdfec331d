/*
 * Turns the two character lists into XML text and back, and gets what it can out of a damaged
 * file. Writing measures the text first and then fills one buffer, so the measuring and the
 * writing pass must agree byte for byte. Reading goes through CharacterListReader, whose
 * SaveFileError also tells the salvage where to cut. The recovering load hands that salvage to
 * SaveFileRecovery; the salvaged list is written back only later, through the list GameData then
 * holds.
 */
#include "game/state/SaveCharacters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "game/state/CharacterListReader.h"
#include "game/state/GameData.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveFileRecovery.h"
#include "game/state/SaveProblem.h"
#include "game/state/SaveXmlDocument.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/core/Log.h"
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
    // With the wrapper "Characters" an empty list takes 7 + 10 = 17 bytes.
    if (_list.empty()) return 7 + _wrapper.size();  // "\n  <" wrapper " />"
    size_t bytes = 11 + 2 * _wrapper.size();        // "\n  <" wrapper ">" ... "\n  </" wrapper ">"
    for (const auto& character : _list) {
        // Null entries are skipped here exactly as in WriteList; counting one would make the size
        // check in ToXml abort.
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

// Returns the position behind the last byte written, so calls chain. The caller provides the room:
// at least ListSize bytes for the same arguments.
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
        // Tests the vector, not its contents: layers that are all null still give an opening and a
        // closing tag, which ListSize counts as 15 + 16.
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
    // This has to come after reserve, which fixes the address, and before resize, which is the
    // first to touch the new memory by filling it with zeros. The resize stays within the
    // capacity, so the buffer does not move.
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
    // The text is complete before WriteFile is called, so running out of memory in ToXml leaves
    // the file untouched.
    SaveXmlWriter::WriteFile(_path, ToXml(), _sync);
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadFrom(const std::string& _path) {
    return FromXml(SaveXmlDocument::ReadFile(_path), _path);
}

void SaveCharacters::Save() const {
    const std::string path = DataFolder::File(DefaultFilename);
    try {
        SaveFileRecovery::RefuseIfHeld(path);
        // The inner try turns bad_alloc into a SaveFileError, so the outer handler tells the
        // player about it as well.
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

std::shared_ptr<SaveCharacters> SaveCharacters::Salvage(std::string_view _text, const std::string& _file) {
    // When the error carries no position, the search for end tags starts at the end of the text.
    size_t damage = _text.size();
    try {
        return FromXml(_text, _file);
    } catch (const SaveFileError& error) {
        if (error.Line() > 0) {
            // Back from line and column (in characters) to the byte where reading stopped.
            size_t at = 0;
            for (int line = 1; line < error.Line() && at < _text.size(); ++line) {
                const size_t next = _text.find('\n', at);
                at = next == std::string_view::npos ? _text.size() : next + 1;
            }
            // Column 1 of a first line with a byte order mark is taken as byte 3, behind the mark.
            if (error.Line() == 1 && _text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
            // One column is one character: the inner loop steps over its first byte and then over
            // the UTF-8 continuation bytes (10xxxxxx). Column 3 after "é" and "a" is therefore
            // byte 3 of the line, not 2.
            for (int column = 1; column < error.Column() && at < _text.size(); ++column) do
                    ++at;
                while (at < _text.size() && (static_cast<unsigned char>(_text[at]) & 0xC0u) == 0x80u);
            damage = std::min(at, _text.size());
        }
    }
    // A complete record ends with its end tag: the text up to the last one before the damage, with the
    // lists closed after it, holds every record before it. Should that still not read, one record less.
    constexpr std::string_view baseEnd = "</BaseCharacter>", fullEnd = "</Character>";
    size_t limit = damage;
    // Each failed attempt moves the limit to the start of the end tag just used, so the next
    // search finds an earlier one. After 16 attempts, or without a tag, the result is an empty
    // list.
    for (int attempt = 0; attempt < 16 && limit > 0; ++attempt) {
        const std::string_view before = _text.substr(0, limit);
        // The closing ">" in both tags keeps the ends of the lists, "</BaseCharacters>" and
        // "</Characters>", from matching.
        const size_t base = before.rfind(baseEnd), full = before.rfind(fullEnd);
        // The later of the two tags tells which list was open. Damage in the third base character
        // cuts behind the second one's end tag, then closes BaseCharacters and adds an empty
        // Characters list.
        const bool isFull = full != std::string_view::npos && (base == std::string_view::npos || full > base);
        const size_t start = isFull ? full : base;
        if (start == std::string_view::npos) break;
        std::string candidate(_text.substr(0, start + (isFull ? fullEnd : baseEnd).size()));
        candidate += isFull ? "\n  </Characters>\n</CharacterCollection>"
                            : "\n  </BaseCharacters>\n  <Characters />\n</CharacterCollection>";
        try {
            return FromXml(candidate, _file);
        } catch (const SaveFileError&) {
            limit = start;
        }
    }
    return std::make_shared<SaveCharacters>();
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadOrRecover() {
    if (!DataFolder::Usable()) SaveProblem::Tell(SaveProblem::NoDataFolder);
    const std::string path = DataFolder::File(DefaultFilename);
    auto salvage = [&path]() -> std::shared_ptr<SaveCharacters> {
        std::shared_ptr<SaveCharacters> kept;
        try {
            kept = Salvage(SaveXmlDocument::ReadFile(path), path);
        } catch (const std::exception&) {
            // A file that can't be read at all gives null; a readable one without a complete
            // record gives an empty list.
            return nullptr;
        }
        Log::Warning("<<< Saves >>> Salvaged " + std::to_string(kept->BaseCharacters.size()) + " base and " +
                     std::to_string(kept->FullCharacters.size()) + " finished characters from " + path);
        // Written once she goes on (or by her next save); until then the damaged file is all there is.
        SaveProblem::Tell(SaveProblem::Salvaged, [] {
            // Runs later, perhaps after more edits, so it saves the list in use then and captures
            // nothing from this load.
            if (!GameData::CharacterList) return;
            try {
                GameData::CharacterList->Save();
            } catch (const SaveFileError& error) {
                // Logging is enough here: Save has already told the player.
                Log::Error(std::string("<<< Saves >>> The salvaged characters could not be written: ") +
                           error.what());
            }
        });
        return kept;
    };
    return SaveFileRecovery::Load<SaveCharacters>(
        path, [] { return std::make_shared<SaveCharacters>(); }, "an empty character list",
        SaveProblem::Unreadable, salvage);
}
