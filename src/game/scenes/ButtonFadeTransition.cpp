/*
 * Wires a button to a click sound and a fade to sceneName, which it hands to the shared
 * SceneLoader.
 */
#include "game/scenes/ButtonFadeTransition.h"

#include "game/audio/AudioManager.h"
#include "game/scenes/SceneLoader.h"
#include "platform/core/Log.h"

void ButtonFadeTransition::Awake() {
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddListener([self = Ref<ButtonFadeTransition>(this)] {
            if (self) self->Click();
        });
}

void ButtonFadeTransition::Click() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
    // The loader is looked up at each click and not kept, so without one the click only leaves a
    // warning in the log.
    if (SceneLoader* loader = SceneLoader::Instance.Get())
        loader->FadeScene(sceneName);  // refused while a transition runs: nothing more to do
    else
        Log::Warning("<<< Scene Loader >>> No scene loader here; " + Owner()->name + " cannot fade to \"" +
                     sceneName + "\"");
}
