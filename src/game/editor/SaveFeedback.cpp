#include "game/editor/SaveFeedback.h"

#include "game/editor/LayerAtlasLoader.h"
#include "game/effects/SceneParticleFX.h"
#include "game/scenes/SaveProblemNotice.h"
#include "game/state/GameData.h"
#include "platform/tween/TweenShortcuts.h"

void SaveFeedback::Awake() {
    if (!button) button = GetComponent<Button>();
    if (SceneObject* m = mark.Get()) m->SetActive(false);
}

SaveFeedback::Look SaveFeedback::Now() const {
    Look look;
    if (const LayerAtlasSaver* s = saver.Get())
        for (const auto* list : {&s->layers, &s->additionalLayers})
            for (const Ref<LayerAtlas>& ref : *list)
                if (const LayerAtlas* l = ref.Get()) look.emplace_back(l->Owner()->name, l->Index, l->Color);
    return look;
}

void SaveFeedback::AfterUpdate() {
    if (!LayerAtlasLoader::Loaded) return;  // she is still being put on the layers
    if (!settled) {
        settled = true;
        // A girl already kept comes in unchanged; a new one has something to keep from the start.
        if (GameData::characterIndexToOverwrite != -1 && saver && saver->features) kept = Now();
    }
    if (Button* b = button.Get()) {
        const bool changed = kept.empty() || Now() != kept;
        if (b->Interactable() != changed) b->SetInteractable(changed);
    }
}

void SaveFeedback::Saved() {
    // A save the file refused has told her so; there is nothing to celebrate.
    if (SaveProblemNotice* notice = SaveProblemNotice::Instance.Get(); notice && notice->Showing()) return;
    kept = Now();
    if (Button* b = button.Get()) b->SetInteractable(false);
    SceneObject* m = mark.Get();
    if (!m) return;
    m->SetActive(true);
    m->Rect().localScale = {0.2f, 0.2f, 1};
    pop.Kill();
    hide.Kill();
    pop = Tweens::Scale(m->Rect(), {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
    hide = Tweens::DelayedCall(markSeconds, [o = Ref<SceneObject>(m)] {
        if (o) o->SetActive(false);
    });
    if (SceneParticleFX* fx = SceneParticleFX::Instance.Get()) {
        const ::Rect r = Owner()->Rect().WorldBounds();
        fx->CreateParticleBurst({r.x + r.width / 2, r.y + r.height / 2}, 0, 0, false);
    }
}
