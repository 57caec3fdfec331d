#pragma once
// The stripes of the loading screen: moved every frame rather than by a tween, because the loading
// routine kills every tween when it starts and the bar must keep moving until the scene is ready.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LoadingScreenBar : public Component {
  public:
    Ref<SceneObject> bar;
    float period = 128;  // the stripes repeat every this many units
    float speed = 256;   // units per second, leftwards

  protected:
    void Update() override;
};
