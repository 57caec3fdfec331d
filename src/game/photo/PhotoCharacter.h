#pragma once
// The character a photo shows, carried inside the photo's PNG in the record form of the character
// list, so that a photo can bring her back into the game.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/state/SaveCharacter.h"

namespace PhotoCharacter {
inline constexpr const char* Keyword = "Dress Up Studio Character";

// The record of one finished character, as the character list writes her, without her name.
std::string Record(const SaveCharacter& _character);
// The PNG with the character's record in it; empty when that can't be done.
std::vector<uint8_t> Embed(const std::vector<uint8_t>& _png, const SaveCharacter& _character);

struct Result {
    std::shared_ptr<SaveCharacter> character;  // set when the photo carries a sound character
    std::string message;                       // why not, in words for the player
};
// Reads the character out of PNG bytes. Refused: no character, a damaged PNG, an oversized or
// malformed chunk, a record that is not exactly one character, a document type or entity declaration
// (never expanded), and layers outside _knownLayers or with impossible values.
Result Extract(const uint8_t* _data, size_t _size, const std::set<std::string>& _knownLayers);
// Why _character could never have been saved by this game (empty: she could): a job at or past
// _levelCount (0: not checked), or a layer value at or past its bound in _valueLimits.
std::string Beyond(const SaveCharacter& _character, const std::map<std::string, int32_t>& _valueLimits,
                   int32_t _levelCount);
}  // namespace PhotoCharacter
