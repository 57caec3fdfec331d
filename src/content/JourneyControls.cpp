#include "content/JourneyControls.h"

#include <memory>

#include "content/SceneKit.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/ButtonEndLevel.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/SceneTrail.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"

namespace {
using namespace Kit;

ButtonLoadTransition* TransitionOf(SceneObject* _bar, const char* _name) {
    SceneObject* o = _bar ? _bar->FindChild(_name) : nullptr;
    return o ? o->GetComponent<ButtonLoadTransition>() : nullptr;
}
}  // namespace

void AddJourneyControls(SceneObject* _root, const std::string& _scene, LayerAtlasSaver* _saver) {
    SceneObject* top = _root ? _root->FindDescendant("Top Bar") : nullptr;
    if (!top) {
        Log::Error("<<< Content >>> " + _scene + " has no top bar for its arrows");
        return;
    }
    Ref<LayerAtlasSaver> saver(_saver);

    if (ButtonLoadTransition* next = TransitionOf(top, "Next")) {
        const std::string to = next->sceneName;
        auto before = next->callback;
        next->callback = [before, _scene, to] {
            if (before) before();
            SceneTrail::Went(_scene, to);
        };
    }

    ButtonLoadTransition* back = TransitionOf(top, "Back");
    if (!back) {
        Button* b = IconButton(top, "Back", "Button Left", {0.5f, 0.5f}, {-90, 0}, 130);
        back = b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(SceneNames::LevelSelect, nullptr);
    }
    // The back key presses this arrow too (it may have been made just now).
    if (auto* key = _root->GetComponent<AndroidBackButton>())
        key->toPressOnBack = back->Owner()->GetComponent<Button>();
    // The way back is read when she presses it: it depends on how she got here.
    Ref<ButtonLoadTransition> backRef(back);
    back->callback = [backRef, saver, _scene] {
        if (saver) saver->SaveOnLeaving();
        if (backRef) backRef->sceneName = SceneTrail::WayBack(_scene);
    };

    if (_scene == SceneNames::Dressup) {
        Button* done = IconButton(top, "Done", "Button OK", {0.5f, 0.5f}, {90, 0}, 130);
        auto* end = done->Owner()->AddComponent<ButtonEndLevel>();
        Ref<ButtonEndLevel> endRef(end);
        done->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
            SceneNames::LevelSelect, [saver, endRef] {
                // Kept once: a save control tap just before left the same girl, and nothing more is stored.
                if (saver) saver->Save();
                if (endRef) endRef->UpdateRateNag();
                // The level select opens at the page of the level she has just finished.
                SceneData::LastLevel = GameData::Level;
            });
    }
    // Photo Shoot and undo/redo of the editing scenes come from their own helpers.
}
