#include "game/scenes/ButtonLoadTransition.h"
#include "game/state/SceneNames.h"

#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/ParticleBurst.h"
#include "game/scenes/SceneLoader.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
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

void ButtonLoadTransition::OnShown() {
    if (Button* b = button.Get(); b && listener == 0) {
        Ref<ButtonLoadTransition> self(this);
        listener = b->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void ButtonLoadTransition::OnHidden() {
    if (Button* b = button.Get(); b && listener != 0) b->onClick.RemoveListener(listener);
    listener = 0;
}

void ButtonLoadTransition::Click() {
    // Two taps in one frame, or a tap while another scene change is on its way, start one transition.
    if (SceneManager::IsChangingScene()) return;
    if (SceneLoader* loader = SceneLoader::Instance.Get(); loader && loader->Loading) return;
    // A name the build does not have would leave the loading screen up over nothing.
    if (!SceneManager::IsRegistered(sceneName)) {
        Log::Error("<<< Transition >>> No scene named \"" + sceneName + "\" in this build; staying in " +
                   SceneManager::ActiveSceneName());
        return;
    }
    // The street's cars stop where they are rather than finishing a move over the loading screen.
    if (SceneManager::ActiveSceneName() == SceneNames::LevelSelect)
        for (AnimPatrolWithCut* patrol : FindAll<AnimPatrolWithCut>()) patrol->EndTween();
    // Bursts in flight stop where they are instead of finishing over the loading screen.
    for (ParticleBurst* burst : FindAll<ParticleBurst>()) burst->EndTween();
    if (callback) callback();
    SceneData::sceneToLoad = sceneName;
    SceneManager::LoadScene(SceneNames::Transition);
}
