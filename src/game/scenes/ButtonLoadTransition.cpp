#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/SceneNames.h"

#include "game/effects/ParticleBurst.h"
#include "game/state/SceneData.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

ButtonLoadTransition* ButtonLoadTransition::Initialize(std::string _sceneName,
                                                       std::function<void()> _callback) {
    sceneName = std::move(_sceneName);
    callback = std::move(_callback);
    return this;
}

void ButtonLoadTransition::Awake() {
    if (!button) button = GetComponent<Button>();
}

void ButtonLoadTransition::OnEnable() {
    if (Button* b = button.Get(); b && listener == 0) {
        Ref<ButtonLoadTransition> self(this);
        listener = b->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void ButtonLoadTransition::OnDisable() {
    if (Button* b = button.Get(); b && listener != 0) b->onClick.RemoveListener(listener);
    listener = 0;
}

void ButtonLoadTransition::Click() {
    // Bursts in flight stop where they are instead of finishing over the loading screen.
    for (ParticleBurst* burst : FindObjectsOfType<ParticleBurst>()) burst->EndTween();
    if (callback) callback();
    SceneData::sceneToLoad = sceneName;
    SceneManager::LoadScene(SceneNames::Transition);
}
