/*
 * Moves from one scene to another behind an overlay cloned under the loader's root object.
 * LoadScene and FadeScene both go through TransitionToScene, which gives the overlay a callback;
 * when the effect ends, the overlay runs LoadingRoutine, which loads the new scene and clears
 * Loading. FadeScene also sets SceneData::reqFadein, which outlives the scene change: the next
 * loader to become Instance reads it in Awake and plays the opposite fade, ending in
 * EndOfFadeRoutine.
 */
#include "game/scenes/SceneLoader.h"

#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace {
// The overlay's own root: the child of _parent that holds the component the template returned.
SceneObject* CloneRoot(Component* _main, SceneObject* _parent) {
    // The component may sit deep inside the clone, so the walk climbs until the parent is _parent.
    // A null component, or one not below _parent, gives null.
    SceneObject* o = _main ? _main->Owner() : nullptr;
    while (o && o->Parent() != _parent) o = o->Parent();
    return o;
}
}  // namespace

void SceneLoader::Awake() {
    if (Instance) return;  // a live loader already serves; this one stays inert
    Instance = this;
    if (!SceneData::reqFadein) return;
    SceneTransition* overlay = CloneOverlay(faderTemplate);
    if (!overlay) {
        Log::Warning("<<< Scene Loader >>> " + Owner()->name +
                     " has no fade overlay; the scene arrives unfaded");
        // Cleared on this path too, or a later loader would play a fade-in that no fade-out came
        // before.
        SceneData::reqFadein = false;
        return;
    }
    // The callback runs only after the fade, so it holds a Ref that EndOfFadeRoutine can test, not
    // a raw pointer.
    Ref<SceneObject> overlayObject(overlay->Owner());
    overlay->Initialize(
        loadingTime, [overlayObject] { return EndOfFadeRoutine(overlayObject); },
        SceneTransition::Options{{{SceneTransitionFader::FadeTypeKey,
                                   static_cast<int32_t>(SceneTransitionFader::FadeType::Out)}}});
    // The scene below answers touches while it fades in.
    overlay->LetTouchesThrough();
    SceneData::reqFadein = false;
}

bool SceneLoader::LoadScene(const std::string& _sceneName) {
    return TransitionToScene(_sceneName, loaderTemplate, std::nullopt);
}

bool SceneLoader::FadeScene(const std::string& _sceneName) {
    const SceneTransition::Options options{
        {{SceneTransitionFader::FadeTypeKey, static_cast<int32_t>(SceneTransitionFader::FadeType::In)}}};
    const bool accepted = TransitionToScene(_sceneName, faderTemplate, options);
    // Set only for an accepted request; after a refusal the flag would make some later scene fade
    // in for no reason.
    if (accepted) SceneData::reqFadein = true;
    return accepted;
}

bool SceneLoader::TransitionToScene(const std::string& _sceneName,
                                    const Template<SceneTransition>& _transition,
                                    const SceneTransition::Options& _options) {
    if (Loading) return false;
    // A name the build does not have would leave the player under an overlay that never lifts.
    if (!SceneManager::IsRegistered(_sceneName)) {
        Log::Error("<<< Scene Loader >>> No scene named \"" + _sceneName + "\" in this build; staying in " +
                   SceneManager::ActiveSceneName());
        return false;
    }
    // Each failure below must reset this, since a flag left set refuses all further requests.
    Loading = true;
    SceneTransition* overlay = CloneOverlay(_transition);
    if (!overlay) {
        Log::Error("<<< Scene Loader >>> " + Owner()->name + " has no overlay for the way to \"" +
                   _sceneName + "\"");
        Loading = false;
        return false;
    }
    Ref<SceneLoader> self(this);
    if (!overlay->Initialize(
            loadingTime, [self, _sceneName] { return LoadingRoutine(self, _sceneName); }, _options)) {
        // An overlay that cannot play would never start the load: take it away and stay usable.
        SceneObject::Destroy(CloneRoot(overlay, Owner()->Root()));
        Loading = false;
        return false;
    }
    return true;
}

SceneTransition* SceneLoader::CloneOverlay(const Template<SceneTransition>& _transition) {
    if (!_transition) return nullptr;
    SceneObject* root = Owner()->Root();
    SceneTransition* overlay = _transition.Clone(root);
    if (SceneObject* o = CloneRoot(overlay, root)) o->MoveToFront();
    return overlay;
}

// Static, with its arguments by value: the coroutine runs long after the call that made it, and
// the load replaces the scene the loader may belong to.
Routine SceneLoader::LoadingRoutine(Ref<SceneLoader> _loader, std::string _sceneName) {
    Tweens::KillAll(false);
    auto loading = SceneManager::LoadInBackground(_sceneName, LoadMode::Replace);
    // Activation is held back until progress reaches 0.9; the loop then keeps waiting, frame by
    // frame, until the load is done.
    loading->activationAllowed = false;
    for (;;) {
        if (loading->isDone) {
            if (SceneLoader* l = _loader.Get()) l->Loading = false;
            co_return;
        }
        co_await NextFrame{};
        if (loading->progress >= 0.9f) loading->activationAllowed = true;
    }
}

Routine SceneLoader::EndOfFadeRoutine(Ref<SceneObject> _overlay) {
    if (SceneObject* o = _overlay.Get()) SceneObject::Destroy(o);
    // The wait makes this function a coroutine, which the overlay's callback has to return.
    co_await NextFrame{};
}
