#pragma once
// Bringing a character back from a photo: she becomes a new finished character, and her face a new
// base character when no base character has it yet.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "game/state/SaveCharacter.h"
#include "game/state/SaveCharacters.h"

namespace PhotoImport {
struct Outcome {
    bool added = false;
    bool addedBase = false;
    int32_t existing = -1;  // she is this finished girl already: nothing was added
    std::string message;    // for the player
};
// Adds _character to _list (the list is unchanged when this fails) and writes it with _save. A girl
// whose look and job a finished girl has already is not added again; Outcome.existing names her.
// _baseLayers names the layers of the face and make-up: the part a base character holds.
Outcome Add(SaveCharacters& _list, const SaveCharacter& _character, const std::set<std::string>& _baseLayers,
            const std::function<void()>& _save);
// Whether _base shows the same face as _character (equal values on every base layer either holds).
bool SameFace(const SaveCharacter& _base, const SaveCharacter& _character,
              const std::set<std::string>& _baseLayers);
}  // namespace PhotoImport
