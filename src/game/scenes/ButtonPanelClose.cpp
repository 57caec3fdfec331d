/*
 * Plays the button sound and destroys the assigned panel; with no panel left to find, a click only
 * makes the sound.
 */
#include "game/scenes/ButtonPanelClose.h"

#include "game/audio/AudioManager.h"

void ButtonPanelClose::Awake() {
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddListener([self = Ref<ButtonPanelClose>(this)] {
            if (self) self->Click();
        });
}

void ButtonPanelClose::Click() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
    if (SceneObject* p = panel.Get()) SceneObject::Destroy(p);
}
