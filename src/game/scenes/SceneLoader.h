#pragma once
// Replaces the current scene by another behind an overlay: a loading overlay that stays up for
// loadingTime, or a black fade. After a fade the arriving scene's loader fades it in from black.
// One loader per scene; the first one alive is Instance, later ones stay inert.
#include <string>

#include "game/scenes/SceneTransition.h"
#include "game/scenes/SceneTransitionFader.h"
#include "game/scenes/SceneTransitionLoader.h"
#include "platform/core/Template.h"

class SceneLoader : public Component {
  public:
    static inline Ref<SceneLoader> Instance;

    // Design-time fields.
    Template<SceneTransition> loaderTemplate;
    Template<SceneTransition> faderTemplate;
    float loadingTime = 1.0f;  // every overlay's duration: the loader's wait, both fades

    // True from an accepted transition until its scene load is done; every further request is refused.
    bool Loading = false;

    // Each returns true when the transition was accepted.
    bool LoadScene(const std::string& _sceneName);
    bool FadeScene(const std::string& _sceneName);
    bool TransitionToScene(const std::string& _sceneName, const Template<SceneTransition>& _transition,
                           const SceneTransition::Options& _options);

  protected:
    void Awake() override;

  private:
    // Clones _transition as the last child of this object's root, drawn above the rest of it.
    SceneTransition* CloneOverlay(const Template<SceneTransition>& _transition);
    static Routine LoadingRoutine(Ref<SceneLoader> _loader, std::string _sceneName);
    static Routine EndOfFadeRoutine(Ref<SceneObject> _overlay);
};
