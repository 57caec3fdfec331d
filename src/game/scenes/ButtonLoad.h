#pragma once
// Reads the character list again from its file (placed on the way to the level select).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class ButtonLoad : public Component {
  public:
    Ref<Button> button;

    void Click();

  protected:
    void Awake() override;
};
