/*
 * Binds a button to quitting the game and, in Awake, hands the surrounding panel to the back key
 * handler.
 */
#include "game/scenes/ButtonQuit.h"

#include "game/audio/AudioManager.h"
#include "game/scenes/AndroidBackButton.h"
#include "platform/services/Application.h"

void ButtonQuit::Awake() {
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddListener([self = Ref<ButtonQuit>(this)] {
            if (self) self->Click();
        });
    // Registration is tried only here, so the back key handler must exist and the panel must be
    // assigned before this Awake runs.
    if (AndroidBackButton* back = AndroidBackButton::Instance.Get(); back && panelToCloseOnBack)
        back->RegisterBackClosePanel(panelToCloseOnBack.Get());
}

void ButtonQuit::Click() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
    Quit();
}

void ButtonQuit::Quit() {
    Application::Quit();
}
