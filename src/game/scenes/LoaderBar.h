#pragma once
// The moving bar of a loading overlay: slides left by one stripe period and starts over, forever.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LoaderBar : public Component {
  public:
    Ref<SceneObject> bar;

  protected:
    void Awake() override;
};
