#pragma once
// The rate button of the rate prompt: plays the button sound and opens the game's store page (through
// the grown-up check for a player under the age limit).
#include <string>

#include "game/legal/StoreLinks.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"

class Button;
class SceneObject;

class ButtonRateApp : public Component {
  public:
    Ref<SceneObject> panelToCloseOnBack;  // design-time: the prompt
    Ref<Button> button;                   // on the same object, taken when created
    std::string link = StoreLinks::GameStorePage;
    // Runs once the store page was handed to the system (the prompt's work is then done).
    UIEvent<> onOpened;

    void OnClick();

  protected:
    void Awake() override;
};
