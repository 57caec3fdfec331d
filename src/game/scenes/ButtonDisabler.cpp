/*
 * Takes the button from its own object when none is assigned, and lets that button's click switch
 * it off.
 */
#include "game/scenes/ButtonDisabler.h"

void ButtonDisabler::Awake() {
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddListener([self = Ref<ButtonDisabler>(this)] {
            if (self) self->Click();
        });
}

void ButtonDisabler::Click() {
    if (Button* b = button.Get()) b->SetInteractable(false);
}
