#include "content/EditHistoryControls.h"

#include "content/SceneKit.h"
#include "game/editor/EditHistory.h"
#include "game/editor/ToolLocks.h"

using namespace Kit;

void AddEditHistoryControls(SceneObject* _topBar) {
    if (!_topBar) return;
    auto* history = _topBar->AddComponent<EditHistory>();
    // Hung under the middle of the bar, clear of the arrows and of both tool columns.
    Button* undo = IconButton(_topBar, "Undo", "Button Undo", {0.5f, 0}, {-66, -48}, 116);
    Button* redo = IconButton(_topBar, "Redo", "Button Redo", {0.5f, 0}, {66, -48}, 116);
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
