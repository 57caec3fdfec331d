#include "game/scenes/SceneTrail.h"

#include "game/state/SceneNames.h"

void SceneTrail::Went(std::string_view _from, std::string_view _to) {
    if (_from == _to) return;
    cameFrom[std::string(_to)] = std::string(_from);
}

std::string SceneTrail::WayBack(std::string_view _scene) {
    if (auto it = cameFrom.find(_scene); it != cameFrom.end()) return it->second;
    if (_scene == SceneNames::Dressup) return SceneNames::Makeup;
    if (_scene == SceneNames::Makeup) return SceneNames::Features;
    if (_scene == SceneNames::Features || _scene == SceneNames::PhotoRoom) return SceneNames::LevelSelect;
    return SceneNames::Cover;
}
