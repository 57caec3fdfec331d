#include "content/EditHistoryControls.h"

#include "content/SceneKit.h"
#include "game/editor/EditHistory.h"
#include "game/editor/ToolLocks.h"

using namespace Kit;

void AddEditHistoryControls(SceneObject* _topBar) {
    if (!_topBar) return;
    auto* history = _topBar->AddComponent<EditHistory>();
    // The bar itself is full and the name plate hangs under it: the pair sits in the bottom corners of
    // the stage, between the tool columns and under her feet, where a thumb rests.
    SceneObject* stage = _topBar->Parent() ? _topBar->Parent() : _topBar;
    Button* undo = IconButton(stage, "Undo", "Button Undo", {0.5f, 0}, {-200, 96}, 124);
    Button* redo = IconButton(stage, "Redo", "Button Redo", {0.5f, 0}, {200, 96}, 124);
    undo->onClick.AddPersistentListener([h = Ref<EditHistory>(history)] {
        if (h) h->Undo();
    });
    redo->onClick.AddPersistentListener([h = Ref<EditHistory>(history)] {
        if (h) h->Redo();
    });
    undo->SetInteractable(false);
    redo->SetInteractable(false);
    history->undoButton = undo;
    history->redoButton = redo;
    _topBar->AddComponent<ToolLocks>()->lockSprite = Ui("Button Lock");
}
