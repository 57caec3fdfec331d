#pragma once
// The way back: each scene remembers the scene the player came from, so a back arrow or the back key
// retraces her steps (Dressup, Makeup, Features, Level Select; or straight from Dressup to the level
// select when she went there directly). Scenes she has not come to by a forward step go back along
// the usual order.
#include <string>
#include <string_view>

class SceneTrail {
  public:
    SceneTrail() = delete;

    // The player went on from _from to _to.
    static void Went(std::string_view _from, std::string_view _to);
    // Where the way back from _scene leads.
    static std::string WayBack(std::string_view _scene);
    // Forgets every step (SceneData::cameFrom).
    static void Reset();
};
