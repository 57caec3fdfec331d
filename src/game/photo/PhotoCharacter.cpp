/*
 * Turns a dressed character into an XML record inside a PNG and back. Embed stores the text from
 * Record under Keyword; Extract looks for the same Keyword, parses the text and checks the job and
 * the layers before it hands the character out. Extract uses wide fixed bounds and the caller's
 * layer names, while Beyond compares a character with the exact limits the caller passes in.
 */
#include "game/photo/PhotoCharacter.h"

#include <exception>

#include "game/photo/PngTextChunk.h"
#include "game/state/SaveCharacters.h"

namespace {
// Values the layers can hold: -1 for nothing, item numbers far below this.
constexpr int32_t MaxItem = 9999;
// The bounds themselves are accepted: jobs 0 to 99 and up to 256 layers pass.
constexpr int32_t MaxLevel = 99;
constexpr size_t MaxLayers = 256;
}  // namespace

namespace PhotoCharacter {
std::string Record(const SaveCharacter& _character) {
    SaveCharacters one;
    // The name is cleared on a copy, so the caller's character keeps hers.
    auto shown = std::make_shared<SaveCharacter>(_character);
    // A photo may be shared; the name a child typed stays on the device.
    shown->Name.clear();
    one.FullCharacters.push_back(shown);
    return one.ToXml();
}

std::vector<uint8_t> Embed(const std::vector<uint8_t>& _png, const SaveCharacter& _character) {
    return PngTextChunk::Insert(_png, Keyword, Record(_character));
}

// The character is set as the last step, so a refusal at any check leaves it null with the reason
// in the message.
Result Extract(const uint8_t* _data, size_t _size, const std::set<std::string>& _knownLayers) {
    Result r;
    PngTextChunk::ReadResult chunk = PngTextChunk::Read(_data, _size, Keyword);
    if (chunk.status != PngTextChunk::ReadStatus::Found) {
        r.message = chunk.message;
        return r;
    }
    // The reader expands no declared entities, but a record of ours never has a document type at all.
    if (chunk.text.find("<!DOCTYPE") != std::string::npos ||
        chunk.text.find("<!ENTITY") != std::string::npos) {
        r.message = "its character record declares a document type, which the game never writes";
        return r;
    }
    std::shared_ptr<SaveCharacters> list;
    // A parse failure becomes a message here instead of an exception for the caller.
    try {
        list = SaveCharacters::FromXml(chunk.text, "the photo's character record");
    } catch (const std::exception& e) {
        r.message = std::string("its character record cannot be read: ") + e.what();
        return r;
    }
    // Record writes one finished character and no base characters, so another shape did not come
    // from it.
    if (!list->BaseCharacters.empty() || list->FullCharacters.size() != 1 || !list->FullCharacters[0]) {
        r.message = "its character record does not hold exactly one dressed character";
        return r;
    }
    std::shared_ptr<SaveCharacter> c = list->FullCharacters[0];
    if (c->Level < 0 || c->Level > MaxLevel) {
        r.message = "its character was dressed for an unknown job (" + std::to_string(c->Level) + ")";
        return r;
    }
    if (c->Layers.empty() || c->Layers.size() > MaxLayers) {
        r.message = "its character record has no usable layers";
        return r;
    }
    // With two entries for one layer, the look shown would depend on which entry a reader picks.
    std::set<std::string> seen;
    for (const auto& layer : c->Layers) {
        if (!layer || !_knownLayers.contains(layer->ID)) {
            r.message =
                "its character has a layer the game does not know (\"" + (layer ? layer->ID : "") + "\")";
            return r;
        }
        if (!seen.insert(layer->ID).second) {
            r.message = "its character has the layer \"" + layer->ID + "\" twice";
            return r;
        }
        // -1 and 9999 pass, -2 and 10000 do not.
        if (layer->Index < -1 || layer->Index > MaxItem || layer->Color < -1 || layer->Color > MaxItem) {
            r.message = "its character's layer \"" + layer->ID + "\" has values out of range";
            return r;
        }
    }
    r.character = std::move(c);
    return r;
}

// Both limits are exclusive: with a level count of 5, jobs 0 to 4 pass, and a layer limit of 12
// allows values up to 11. A layer without an entry in _valueLimits is not checked.
std::string Beyond(const SaveCharacter& _character, const std::map<std::string, int32_t>& _valueLimits,
                   int32_t _levelCount) {
    if (_levelCount > 0 && (_character.Level < 0 || _character.Level >= _levelCount))
        return "its character was dressed for an unknown job (" + std::to_string(_character.Level) + ")";
    for (const auto& layer : _character.Layers) {
        if (!layer) continue;
        const auto limit = _valueLimits.find(layer->ID);
        if (limit == _valueLimits.end()) continue;
        if (layer->Index >= limit->second || layer->Color >= limit->second)
            return "its character's layer \"" + layer->ID + "\" has values the game does not have";
    }
    return {};
}
}  // namespace PhotoCharacter
