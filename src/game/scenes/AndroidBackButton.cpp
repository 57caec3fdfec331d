#include "game/scenes/AndroidBackButton.h"

#include "game/scenes/ButtonQuit.h"
#include "game/scenes/SceneLoader.h"
#include "game/state/SceneNames.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Dropdown.h"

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
    if (!_panel) return;
    Unregister(_panel);
    stack.push_back({Ref<SceneObject>(_panel), nullptr, true});
    toCloseOnBack = _panel;
}

void AndroidBackButton::RegisterShownPanel(SceneObject* _panel, Button* _closeButton) {
    if (!_panel) return;
    Unregister(_panel);
    stack.push_back({Ref<SceneObject>(_panel), Ref<Button>(_closeButton), false});
    toCloseOnBack = _panel;
}

void AndroidBackButton::Unregister(const SceneObject* _panel) {
    std::erase_if(stack, [_panel](const Entry& _e) { return _e.panel.Get() == _panel; });
    Top();
}

AndroidBackButton::Entry* AndroidBackButton::Top() {
    // A hidden panel stays in the stack: it may be shown again (the age gate's two panels).
    std::erase_if(stack, [](const Entry& _e) {
        const SceneObject* p = _e.panel.Get();
        return !p || p->IsDestroyPending();
    });
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->panel->ShownWithParents()) {
            toCloseOnBack = it->panel;
            return &*it;
        }
    toCloseOnBack = nullptr;
    return nullptr;
}

void AndroidBackButton::Update() {
    if (Instance.Get() != this) return;
    if (!SceneLoader::Instance || Changing()) return;
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    OnBack();
}

void AndroidBackButton::OnBack() {
    // An open list lies over every panel: it is what she sees on top.
    for (Dropdown* d : FindAll<Dropdown>())
        if (d->IsExpanded()) {
            d->Hide();
            return;
        }
    if (Entry* top = Top()) {
        if (top->destroy) {
            SceneObject::Destroy(top->panel.Get());
        } else if (Button* close = top->closeButton.Get()) {
            close->Invoke();
        }
        Top();
        return;
    }
    if (Button* b = toPressOnBack.Get(); b && !b->IsDestroyPending()) {
        b->Invoke();
        return;
    }
    if (!exitConfirmation.Get()) ButtonQuit::Quit();
}
