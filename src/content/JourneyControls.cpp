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
// Keeps the dressed character as a finished one, unless she is exactly what the save control kept a
// moment ago (then the second copy goes again).
void KeepDressed(LayerAtlasSaver& _saver, const std::shared_ptr<SaveCharacter>& _keptHere) {
    _saver.Save();
    if (!_keptHere || !GameData::CharacterList) return;
    auto& full = GameData::CharacterList->FullCharacters;
    if (full.size() < 2 || full.back() == _keptHere || full[full.size() - 2] != _keptHere) return;
    if (!full.back()->SameAs(*_keptHere)) return;
    full.pop_back();
    GameData::CharacterList->Save();
}
}  // namespace

void AddJourneyControls(SceneObject* _root, const std::string& _scene, LayerAtlasSaver* _saver) {
    SceneObject* top = _root ? _root->FindDescendant("Top Bar") : nullptr;
    if (!top) {
        Log::Error("<<< Content >>> " + _scene + " has no top bar for its arrows");
        return;
    }
    Ref<LayerAtlasSaver> saver(_saver);
    const bool keepsBase = _scene != SceneNames::Dressup;  // the dressed character is kept by "Done"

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
    back->callback = [backRef, saver, keepsBase, _scene] {
        if (keepsBase && saver) saver->Save();
        if (backRef) backRef->sceneName = SceneTrail::WayBack(_scene);
    };

    if (_scene == SceneNames::Dressup) {
        // What the save control kept in this visit, so that Done right after it keeps her once.
        auto keptHere = std::make_shared<std::weak_ptr<SaveCharacter>>();
        if (SceneObject* saveObject = top->FindChild("Save"))
            if (auto* save = saveObject->GetComponent<Button>())
                save->onClick.AddPersistentListener([keptHere] {
                    if (GameData::CharacterList && !GameData::CharacterList->FullCharacters.empty())
                        *keptHere = GameData::CharacterList->FullCharacters.back();
                });
        Button* done = IconButton(top, "Done", "Button OK", {0.5f, 0.5f}, {90, 0}, 130);
        auto* end = done->Owner()->AddComponent<ButtonEndLevel>();
        Ref<ButtonEndLevel> endRef(end);
        done->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
            SceneNames::LevelSelect, [saver, endRef, keptHere] {
                if (saver) KeepDressed(*saver, keptHere->lock());
                if (endRef) endRef->UpdateRateNag();
                // The level select opens at the page of the level she has just finished.
                SceneData::LastLevel = GameData::Level;
            });
    }
    // Photo Shoot and undo/redo of the editing scenes come from their own helpers.
}
