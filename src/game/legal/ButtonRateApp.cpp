/*
 * Hooks OnClick to the button on its own object; a click plays a sound and passes the link on.
 */
#include "game/legal/ButtonRateApp.h"

#include "game/audio/AudioManager.h"
#include "game/legal/ExternalLink.h"
#include "game/scenes/AndroidBackButton.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

void ButtonRateApp::Awake() {
    button = GetComponent<Button>();
    if (button) button->onClick.AddListener([this] { OnClick(); });
    if (auto* back = AndroidBackButton::Instance.Get())
        back->RegisterBackClosePanel(panelToCloseOnBack.Get());
}

void ButtonRateApp::OnClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
    // The callback may run long after the click, when this button could be gone; the Ref detects
    // that.
    const Ref<ButtonRateApp> self(this);
    ExternalLink::Open(link, Owner(), [self] {
        if (self) self->onOpened.Invoke();
    });
}
