#pragma once
// Hand-over between scenes: which scene is current or next, whether it fades in, which level page to show.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include "game/state/SceneNames.h"

class SceneData {
  public:
    SceneData() = delete;

    static inline bool reqFadein = false;
    static inline std::string sceneToLoad = SceneNames::LevelSelect;
    // Level page to scroll to on returning to the level select; the page after the last level stands for
    // the photo room.
    static inline int32_t LastLevel = 0;
    // The finished girl the photo room opens on; -1: the newest.
    static inline int32_t photoRoomOpensAt = -1;
    // The scene she came to each scene from by a forward step (SceneTrail reads and writes it).
    static inline std::map<std::string, std::string, std::less<>> cameFrom;
};
