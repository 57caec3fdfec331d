#pragma once
// A button that can be pressed once: its first click leaves it non-interactable for the scene.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class ButtonDisabler : public Component {
  public:
    Ref<Button> button;

    void Click();

  protected:
    void Awake() override;
};
