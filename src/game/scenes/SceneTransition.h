#pragma once
// Base of the overlays a scene change plays behind: the overlay shows its effect for a while, then
// starts the routine it was given (the scene load) as a routine of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class SceneTransition : public Component {
  public:
    using Options = std::optional<std::map<std::string, int32_t>>;
    // Makes the routine to run when the effect has finished.
    using Callback = std::function<Routine()>;

    // Plays the effect for _duration seconds, then starts _callback's routine on this overlay.
    // Returns the overlay, or null when it could not start.
    virtual SceneTransition* Initialize(float _duration, Callback _callback, const Options& _options) = 0;
    // Lets the scene below answer touches while the overlay plays (a fade-in); overlays that hold
    // the touches back while loading keep them.
    virtual void LetTouchesThrough() {}
};
