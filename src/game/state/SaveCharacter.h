#pragma once
// One saved character: a name, the level she was dressed for and her layers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/state/SaveLayer.h"

class SaveCharacter {
  public:
    std::string Name;
    int32_t Level = -1;  // -1 until she is dressed for a level
    std::vector<std::shared_ptr<SaveLayer>> Layers;

    SaveCharacter() = default;
    // Deep copy: new layer records, so editing the copy never reaches the stored character.
    SaveCharacter(const SaveCharacter& _data);
    SaveCharacter& operator=(const SaveCharacter& _data);
    SaveCharacter(SaveCharacter&&) = default;
    SaveCharacter& operator=(SaveCharacter&&) = default;

    // Same name, level and layer values (not the same objects).
    bool SameAs(const SaveCharacter& _other) const;
};
