#pragma once
// What the player is working on, kept across scene changes for the whole process. Not saved itself:
// it only points at the save records.
#include <cstdint>
#include <memory>

#include "game/state/SaveCharacter.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveSettings.h"

class GameData {
  public:
    GameData() = delete;

    static inline std::shared_ptr<SaveSettings> Settings;
    static inline std::shared_ptr<SaveCharacters> CharacterList;
    // A working copy of a stored character, except in the photo room where it is the list element itself.
    static inline std::shared_ptr<SaveCharacter> CurrentCharacter;
    // -1: CurrentCharacter is new; otherwise the index in CharacterList->BaseCharacters it was copied from.
    static inline int32_t characterIndexToOverwrite = -1;
    // The next features save overwrites the base character at characterIndexToOverwrite.
    static inline bool characterChange = false;
    static inline int32_t Level = 0;
    // The levels the content holds, from its catalog, set as the game starts. The level strip has one
    // page more: the photo studio's, page LevelCount.
    static inline int32_t LevelCount = 0;
    // Finished levels until the rate prompt may show again; 0 means it is due.
    static inline int32_t RateReminderCooldown = 3;
};
