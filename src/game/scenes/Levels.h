#pragma once
// The level numbers the game plays: the jobs 0 to 6 (the photo studio has page 7 of the strip but is
// not a level to dress for).
#include <string>

namespace Levels {
inline constexpr int Count = 7;
inline bool IsPlayable(int _level) {
    return _level >= 0 && _level < Count;
}
// The message for a level that came from outside (a save file, the command line) and is refused.
inline std::string Refusal(int _level) {
    return "Level " + std::to_string(_level) + " does not exist (levels are 0 to " +
           std::to_string(Count - 1) + ")";
}
}  // namespace Levels
