#pragma once
// On a panel that is shown and hidden rather than made and destroyed (the character choice): while it
// is shown the back key presses its close button, and afterwards the scene's own back button again.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class BackKeyWhileShown : public Component {
  public:
    Ref<Button> closeButton;

  protected:
    void OnShown() override;
    void OnHidden() override;

  private:
    Ref<Button> previous;
};
