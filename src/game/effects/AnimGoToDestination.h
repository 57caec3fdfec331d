#pragma once
// A decorative object that, after a while, glides to a target again and again (a cloud across the sky).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

class AnimGoToDestination : public Component {
  public:
    Ref<SceneObject> end;  // the target, read as a local position in the object's parent space
    float duration = 1;
    float startDelay = 5;

    Tween glide;

  protected:
    void Awake() override;
    void OnRemoved() override;

  private:
    Tween pendingStart;
};
