#include "game/scenes/SaveProblemNotice.h"

#include "game/state/SaveProblem.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

Ref<SaveProblemNotice> SaveProblemNotice::Instance;

void SaveProblemNotice::Awake() {
    if (Instance && Instance.Get() != this) {
        // One notice for the whole run; a second boot of the first scene makes another.
        SceneObject::Destroy(Owner());
        return;
    }
    Instance = this;
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool SaveProblemNotice::Showing() const {
    const SceneObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void SaveProblemNotice::Close() {
    const bool shown = Showing();
    auto goOn = std::move(onGoOn);
    onGoOn = nullptr;
    Hide();
    if (shown && goOn) Guarded("save problem notice", goOn);
}

void SaveProblemNotice::Hide() {
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

void SaveProblemNotice::Update() {
    SceneObject* p = panel.Get();
    if (!p) return;
    if (Showing()) {
        Engine::WantNextFrame();  // it closes on time
        shownFor += Time::RealDeltaTime();
        // Gone by itself: what waits for her to go on waits for her next save instead.
        if (shownFor >= showSeconds) {
            onGoOn = nullptr;
            Hide();
        }
        return;
    }
    std::optional<SaveProblem::Message> next = SaveProblem::TakeMessage();
    if (!next) return;
    if (Text* t = message.Get()) t->text = next->text;
    onGoOn = std::move(next->onGoOn);
    shownFor = 0;
    p->SetActive(true);
}
