#pragma once
// A pressable button: a click (press and release on it) while interactable runs onClick.
#include "platform/ui/ControlBase.h"
#include "platform/ui/UIEvent.h"

class Button : public ControlBase, public PointerClickHandler {
  public:
    UIEvent<> onClick;

    // Runs every click listener, whether or not the button is interactable (code pressing it for the
    // player, as the back key does).
    void Invoke() { onClick.Invoke(); }

    void OnPointerClick(const PointerEvent& _event) override;
};
