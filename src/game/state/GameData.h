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
    // One journey runs from a building tap to "Done" or back to the street. journeyBase: the base entry
    // it created, or forked from a saved girl at its first changed save (none yet: she is as stored);
    // later saves update it in place. journeyFinished: the finished entry it stored last.
    static inline std::shared_ptr<SaveCharacter> journeyBase;
    static inline std::shared_ptr<SaveCharacter> journeyFinished;
    static void StartJourney() {
        journeyBase.reset();
        journeyFinished.reset();
    }
    // The levels the content holds, from its catalog, set as the game starts. The level strip has one
    // page more: the photo studio's, page LevelCount.
    static inline int32_t LevelCount = 0;
    // Finished levels until the rate prompt may show again; 0 means it is due.
    static inline int32_t RateReminderCooldown = 3;
};
