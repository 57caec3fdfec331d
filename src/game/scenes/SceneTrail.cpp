/*
 * Remembers in SceneData::cameFrom which scene each scene was last entered from, and answers
 * WayBack from that record or, without one, from a fixed order.
 */
#include "game/scenes/SceneTrail.h"

#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"

void SceneTrail::Went(std::string_view _from, std::string_view _to) {
    // A scene reloading itself is no step; recorded, its way back would lead to itself.
    if (_from == _to) return;
    SceneData::cameFrom[std::string(_to)] = std::string(_from);
}

void SceneTrail::Reset() {
    SceneData::cameFrom.clear();
}

std::string SceneTrail::WayBack(std::string_view _scene) {
    if (auto it = SceneData::cameFrom.find(_scene); it != SceneData::cameFrom.end()) return it->second;
    if (_scene == SceneNames::Dressup) return SceneNames::Makeup;
    if (_scene == SceneNames::Makeup) return SceneNames::Features;
    if (_scene == SceneNames::Features || _scene == SceneNames::PhotoRoom) return SceneNames::LevelSelect;
    return SceneNames::Cover;
}
