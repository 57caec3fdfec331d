#pragma once
// The saved state of one character layer, matched to its layer by ID when a character is loaded.
#include <cstdint>
#include <string>

class SaveLayer {
  public:
    std::string ID;
    int32_t Index = -1;
    int32_t Color = -1;

    SaveLayer() = default;
    SaveLayer(const SaveLayer& _data) = default;
    SaveLayer& operator=(const SaveLayer& _data) = default;
    SaveLayer(std::string _id, int32_t _index, int32_t _color)
        : ID(std::move(_id)), Index(_index), Color(_color) {}

    bool operator==(const SaveLayer&) const = default;
};
