#pragma once
// Closes a panel: its object and everything under it go.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class ButtonPanelClose : public Component {
  public:
    Ref<SceneObject> panel;
    Ref<Button> button;

    void Click();

  protected:
    void Awake() override;
};
