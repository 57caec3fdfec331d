#pragma once
// Quits the game. It sits in the exit confirmation, so while it exists the back key closes that panel.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class ButtonQuit : public Component {
  public:
    Ref<SceneObject> panelToCloseOnBack;
    Ref<Button> button;

    void Click();
    // Ends the game the platform's way (also the back key's last resort).
    static void Quit();

  protected:
    void Awake() override;
};
