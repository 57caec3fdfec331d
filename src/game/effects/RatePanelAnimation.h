#pragma once
// The rate prompt's panel drops into the middle of the screen with a bounce, a moment after it shows.
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class RatePanelAnimation : public Component {
  public:
    float delay = 0.5f;
    float time = 0.5f;

  protected:
    void Start() override;
    void OnRemoved() override;

  private:
    Tween pendingStart;
};
