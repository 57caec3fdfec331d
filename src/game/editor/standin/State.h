/*
 * Holds the saved characters and the values that scenes hand to each other in static members, so
 * all code that includes it works on the same state. Lists own characters and characters own
 * layers through shared pointers.
 */
#pragma once
// Temporary stand-in for the game state and save records until they land on main; removed after the merge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SaveLayer {
public:
    std::string ID;
    int32_t Index = -1;
    int32_t Color = -1;
    SaveLayer() = default;
    SaveLayer(std::string _id, int32_t _index, int32_t _color) : ID(std::move(_id)), Index(_index), Color(_color) {}
};

class SaveCharacter {
public:
    std::string Name;
    int32_t Level = -1;
    std::vector<std::shared_ptr<SaveLayer>> Layers;
    SaveCharacter() = default;
    // Gives the copy layers of its own, so changing one leaves the source alone; the default copy
    // would share them. The source's layer pointers must not be null.
    SaveCharacter(const SaveCharacter& _o) : Name(_o.Name), Level(_o.Level) {
        for (auto& l : _o.Layers) Layers.push_back(std::make_shared<SaveLayer>(*l));
    }
};

class SaveCharacters {
public:
    std::vector<std::shared_ptr<SaveCharacter>> BaseCharacters;
    std::vector<std::shared_ptr<SaveCharacter>> FullCharacters;
    // Shared by all instances; Save raises this count and writes nothing to disk.
    static inline int Writes = 0;
    void Save() const { ++Writes; }
};

class GameData {
public:
    static inline std::shared_ptr<SaveCharacters> CharacterList;
    static inline std::shared_ptr<SaveCharacter> CurrentCharacter;
    static inline int32_t characterIndexToOverwrite = -1;
    static inline bool characterChange = false;
    static inline int32_t Level = 0;
};

class SceneData {
public:
    static inline std::string sceneToLoad = "Level Select";
};
