#pragma once
// The loading overlay: stays up for a fixed time (its bar moves meanwhile), then starts the load.
#include "game/scenes/SceneTransition.h"

class SceneTransitionLoader : public SceneTransition {
  public:
    SceneTransition* Initialize(float _duration, Callback _callback, const Options& _options) override;
};
