#include "game/scenes/AndroidBackButton.h"

#include "game/scenes/ButtonQuit.h"
#include "game/scenes/SceneLoader.h"
#include "game/state/SceneNames.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"

namespace {
// True while a scene change is under way: an overlay, the loading screen, or a load about to happen.
bool Changing() {
    SceneLoader* loader = SceneLoader::Instance.Get();
    if (loader && loader->Loading) return true;
    if (SceneManager::IsChangingScene()) return true;
    for (Scene* s : SceneManager::LoadedScenes())
        if (s->Name() == SceneNames::Transition) return true;
    return false;
}
}  // namespace

void AndroidBackButton::Awake() {
    if (!Instance) Instance = this;
}

void AndroidBackButton::RegisterBackClosePanel(SceneObject* _panel) {
    toCloseOnBack = _panel;
}

void AndroidBackButton::Update() {
    if (Instance.Get() != this) return;
    if (!SceneLoader::Instance || Changing()) return;
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    OnBack();
}

void AndroidBackButton::OnBack() {
    if (SceneObject* panel = toCloseOnBack.Get(); panel && !panel->IsDestroyPending()) {
        SceneObject::Destroy(panel);
        toCloseOnBack = nullptr;
        return;
    }
    if (Button* b = toPressOnBack.Get(); b && !b->IsDestroyPending()) {
        b->Invoke();
        return;
    }
    if (!exitConfirmation.Get()) ButtonQuit::Quit();
}
