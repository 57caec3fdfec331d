#pragma once
// A pressable button: a click (press and release on it) while interactable runs onClick.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable, public PointerClickHandler {
  public:
    UIEvent<> onClick;

    // Runs every click listener, whether or not the button is interactable (code pressing it for the
    // player, as the back key does).
    void Invoke() { onClick.Invoke(); }

    void OnPointerClick(const PointerEventData& _event) override;
};
