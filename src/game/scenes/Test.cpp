#include "game/scenes/Test.h"

#include "game/scenes/Test2.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

void Test::Awake() {
    Ref<Test> self(this);
    Tweens::DelayedCall(extraWaitTime, [self] {
        if (Test* t = self.Get()) t->StartRoutine(t->Load(SceneData::sceneToLoad));
    });
}

namespace {
// Where a loading screen asked for a scene the build does not have takes the player instead: the
// level select (the game's hub), else the first scene there is. Never nothing: the loading screen
// removes itself at the end, and with no scene under it the player would face a black screen.
std::string Mended(const std::string& _sceneName) {
    if (SceneManager::IsRegistered(_sceneName)) return _sceneName;
    for (const char* fallback : {SceneNames::LevelSelect, SceneNames::Cover, SceneNames::Features})
        if (SceneManager::IsRegistered(fallback)) {
            Log::Error("<<< Transition >>> No scene named \"" + _sceneName + "\" in this build; going to \"" +
                       fallback + "\" instead");
            SceneData::sceneToLoad = fallback;
            return fallback;
        }
    Log::Error("<<< Transition >>> No scene named \"" + _sceneName + "\" in this build");
    return _sceneName;
}
}  // namespace

Routine Test::Load(std::string _sceneName) {
    _sceneName = Mended(_sceneName);
    Tweens::KillAll(false);
    Scene* active = SceneManager::GetActiveScene();
    const int transitionScene = active ? active->Handle() : -1;
    auto loading = SceneManager::LoadInBackground(_sceneName, LoadMode::Beside);
    std::function<void()> callback;
    bool started = false;
    Ref<Test2> hook;
    for (;;) {
        // Readiness test.
        if (loading->isDone) {
            // The moment's wait uploads what the scene shows first, frame by frame.
            const double until = Time::GameTime() + extraWaitTime;
            do {
                if (const Test2* h = hook.Get()) h->UploadAhead();
                co_await NextFrame{};
            } while (Time::GameTime() < until - 1e-9);  // as a wait of that many seconds ends
            break;
        }
        co_await NextFrame{};
        if (started || loading->progress != 1.0f) continue;
        Test2* found = FindFirst<Test2>();
        if (!found) continue;
        hook = Ref<Test2>(found);
        started = true;
        callback = found->StartLoading();
        // The flag is process-wide: it stays readable even if the hook's scene goes away meanwhile.
        const bool* loaded = &found->LoadedFlag();
        const double since = Time::RealTime();
        bool told = false;
        while (!*loaded) {
            // A set-up that never reports would leave the player on the loading screen without a word.
            if (!told && Time::RealTime() - since >= SlowSetupSeconds) {
                Log::Warning("<<< Transition >>> The set-up of \"" + _sceneName +
                             "\" has not reported ready after " +
                             std::to_string(static_cast<int>(SlowSetupSeconds)) + " seconds; still waiting");
                told = true;
            }
            if (const Test2* h = hook.Get()) h->UploadAhead();
            co_await NextFrame{};
        }
    }
    if (callback) callback();
    co_await EndOfFrame{};
    if (transitionScene >= 0) SceneManager::UnloadSceneAsync(transitionScene);
}
