/*
 * Opens a copy of a panel template at each click and brings it to the front of the button's root
 * object. The button is found once in Awake, while its listener comes and goes with OnShown and
 * OnHidden. The listener id doubles as the state: 0 means not listening, which keeps repeated
 * shows from adding a second listener and opening two panels per tap.
 */
#include "game/scenes/ButtonPanel.h"

#include "game/audio/AudioManager.h"
#include "game/scenes/RemovableReturn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

ButtonPanel* ButtonPanel::Initialize(Template<Component> _panelTemplate) {
    panelTemplate = std::move(_panelTemplate);
    return this;
}

void ButtonPanel::Awake() {
    if (!button) button = GetComponent<Button>();
}

void ButtonPanel::OnShown() {
    if (Button* b = button.Get(); b && listener == 0)
        listener = b->onClick.AddListener([self = Ref<ButtonPanel>(this)] {
            if (self) self->Click();
        });
}

void ButtonPanel::OnHidden() {
    if (Button* b = button.Get(); b && listener != 0) b->onClick.RemoveListener(listener);
    // Back to 0 even when the button is gone, or the next OnShown would not listen again.
    listener = 0;
}

SceneObject* ButtonPanel::Click() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
    if (!panelTemplate) {
        Log::Warning("<<< Panels >>> " + Owner()->name + " has no panel to open");
        return nullptr;
    }
    SceneObject* root = Owner()->Root();
    // The cloned component may sit deep inside the panel, so the loop below climbs to the object
    // directly under the root; that one is moved to the front and returned.
    Component* main = panelTemplate.Clone(root);
    SceneObject* panel = main ? main->Owner() : nullptr;
    while (panel && panel->Parent() != root) panel = panel->Parent();
    if (!panel) return nullptr;
    panel->MoveToFront();
    if (removeReturn) {
        if (auto* removable = panel->GetComponentInChildren<RemovableReturn>(true)) removable->RemoveReturn();
    }
    return panel;
}
