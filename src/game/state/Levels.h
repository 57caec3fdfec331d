#pragma once
// The level numbers the game plays: the jobs 0 to GameData::LevelCount - 1. The photo studio has the
// strip's page after the last level but is not a level to dress for.
#include <string>

#include "game/state/GameData.h"

namespace Levels {
inline int Count() {
    return GameData::LevelCount;
}
inline int PhotoStudioPage() {
    return Count();
}
inline bool IsPlayable(int _level) {
    return _level >= 0 && _level < Count();
}
// The message for a level that came from outside (a save file, the command line) and is refused.
inline std::string Refusal(int _level) {
    return "Level " + std::to_string(_level) + " does not exist (levels are 0 to " +
           std::to_string(Count() - 1) + ")";
}
}  // namespace Levels
