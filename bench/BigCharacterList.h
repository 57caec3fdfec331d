/*
 * Fills both lists of one save object from the loop counters alone, so each call returns a new
 * list with the same contents.
 */
#pragma once
// A large character list for the save-file benchmarks: 5,000 characters with 20 layers each (about 5.6 MB
// written).
#include <memory>
#include <string>

#include "game/state/SaveCharacters.h"

inline const char* const LayerNames[20] = {"Character", "Nose",   "Eyes",     "Lips",    "Eyebrows",
                                           "Hair",      "Blush",  "Eyeliner", "Lashes",  "Shadow",
                                           "Freckles",  "Bluza",  "Fusta",    "Rochie",  "Pantofi",
                                           "Geanta",    "Cercei", "Colier",   "Palarie", "Ochelari"};

inline std::shared_ptr<SaveCharacters> BigList() {
    auto list = std::make_shared<SaveCharacters>();
    for (int i = 0; i < 5000; ++i) {
        auto character = std::make_shared<SaveCharacter>();
        character->Name = "Character " + std::to_string(i) + (i % 7 == 0 ? " & Co" : "");
        // The same parity test picks the list below: base characters all have level -1, full ones
        // 1, 3, 5 or 7 (i = 13 gives 5).
        character->Level = i % 2 == 0 ? -1 : i % 8;
        // The bound must not exceed the size of LayerNames. The two numbers span -1 to 12 and -1
        // to 29: i = 3, j = 5 gives 7 and 14.
        for (int j = 0; j < 20; ++j)
            character->Layers.push_back(
                std::make_shared<SaveLayer>(LayerNames[j], (i + j) % 14 - 1, (i * j) % 31 - 1));
        (i % 2 == 0 ? list->BaseCharacters : list->FullCharacters).push_back(character);
    }
    return list;
}
