#pragma once
// Files the player picks with the system's own file picker (the browser's), for bringing a girl back
// from a photo. A browser opens its picker only inside the player's tap, so the game tells the
// platform where its control lies and the tap itself opens the picker; the file arrives frames later.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace FilePicker {
struct Picked {
    std::string name;  // as the player's system calls it; only for messages
    std::vector<uint8_t> bytes;
    std::string error;  // why it could not be read; bytes are empty then
};
// Set by the platform that has a picker: _bounds is where a tap opens it (screen pixels, origin
// bottom-left), none when no control offers it; _limit is the most bytes the game reads of a file.
using Armer = std::function<void(const Rect* _bounds, size_t _limit)>;
void SetArmer(Armer _armer);
bool Available();

// The game's control that opens the picker, while it is shown; again whenever it moves.
void Arm(const Rect& _bounds, size_t _limit);
void Disarm();

// From the platform: the file the player picked.
void Deliver(Picked _picked);
// For the game: the file picked since the last look, if any.
std::optional<Picked> Take();
}  // namespace FilePicker
