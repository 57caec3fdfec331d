#include "game/scenes/SaveProblemNotice.h"

#include "game/state/SaveProblem.h"
#include "platform/core/Engine.h"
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
    if (panel) panel->SetActive(false);
}

bool SaveProblemNotice::Showing() const {
    return panel && panel->ActiveSelf();
}

void SaveProblemNotice::Close() {
    if (panel) panel->SetActive(false);
}

void SaveProblemNotice::Update() {
    if (!panel) return;
    if (Showing()) {
        Engine::WantNextFrame();  // it closes on time
        shownFor += Time::RealDeltaTime();
        if (shownFor >= showSeconds) Close();
        return;
    }
    std::optional<std::string> next = SaveProblem::Take();
    if (!next) return;
    if (message) message->text = *next;
    shownFor = 0;
    panel->SetActive(true);
}
