#pragma once
// On a panel that is shown and hidden rather than made and destroyed (the character choice, a delete
// confirmation): while it is shown it sits on the back key's stack, and back presses its close button.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class BackKeyWhileShown : public Component {
  public:
    Ref<Button> closeButton;

  protected:
    void OnShown() override;
    void OnHidden() override;
};
