#pragma once
// The privacy-policy panel: shows the text for players under the age limit or the one for the others,
// each time it is shown; the back key presses its return button.
#include "game/scenes/RemovableReturn.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Button;
class ButtonPanel;
class Text;

class MenuPrivacyPolicy : public Component, public RemovableReturn {
  public:
    // Design-time fields.
    Ref<ButtonPanel> closeButton;  // the panel opener on the return button (reopens what was left)
    Ref<Text> privacyText;
    Ref<Button> returnButton;  // back presses it, so back and "Return" lead to the same place

    // The return button keeps its other work but no longer reopens the panel it came from (used when
    // the policy is opened from a place with nothing to return to).
    void RemoveReturn() override;
    // "Privacy Policy/Underage" or "Privacy Policy/Overage".
    static const char* TextPath(bool _underage);

  protected:
    void Awake() override;
    void OnShown() override;
};
