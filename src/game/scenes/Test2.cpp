/*
 * Switches a scene's canvas off, starts the set-up found on the same object and returns a callback
 * that switches the canvas on again.
 */
#include "game/scenes/Test2.h"

#include "game/scenes/SceneSetup.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UI.h"

std::function<void()> Test2::StartLoading() {
    if (Component* c = canvas.Get()) c->SetEnabled(false);
    if (auto* setup = GetComponent<SceneSetup>()) {
        loadedFlag = &setup->LoadedFlag();
        setup->StartSetup();
    } else {
        Log::Warning("<<< Transition >>> \"" + SceneData::sceneToLoad + "\" has no set-up on " +
                     Owner()->name + "; it is shown as it was built");
    }
    // The callback holds its own Ref, so it does nothing if the canvas is gone by then.
    Ref<Component> c(canvas);
    return [c] {
        if (Component* comp = c.Get()) comp->SetEnabled(true);
    };
}

void Test2::UploadAhead() const {
    if (const Component* c = canvas.Get()) UI::UploadAhead(c->Owner());
}
