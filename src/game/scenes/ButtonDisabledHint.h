#pragma once
// On a button that waits for something (the photo studio before anyone is dressed): a tap on it while
// it cannot be pressed shows a hint that says what opens it, for a few seconds.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

class ButtonDisabledHint : public Component, public PointerClickHandler {
  public:
    Ref<Button> button;
    Ref<SceneObject> hint;  // hidden until such a tap
    float showSeconds = 2.5f;

    void OnPointerClick(const PointerEvent& _event) override;

  protected:
    void Awake() override;

  private:
    Tween hide;
};
