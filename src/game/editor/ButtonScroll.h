#pragma once
// One scroll arrow of the dressup tool panel: each press scrolls the view by a fixed step.
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

class ButtonScroll : public Component {
  public:
    static constexpr float ScrollSeconds = 0.2f;

    Ref<Button> button;
    Ref<ScrollRect> scrollRect;
    float value = 1;  // positive scrolls up, negative down
    Tween tween;
    float current = 1;
    float target = 1;

    bool Interactable() const { return button && button->Interactable(); }
    void SetInteractable(bool _value) {
        if (button) button->SetInteractable(_value);
    }

    void Scroll();
    void Reset() { SetInteractable(false); }

  protected:
    void Update() override;
};
