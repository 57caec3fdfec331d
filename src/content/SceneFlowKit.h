#pragma once
// What a scene builder adds so that its scene moves like the rest of the game: the scene loader with
// its two overlays ("Loader" and "Fader"), the back key, and the exit confirmation.
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/SceneLoader.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"

namespace SceneFlowKit {
// The loading overlay: a full screen that blocks touches, with a moving bar.
Template<SceneTransition> LoaderOverlay();
// The fade overlay: a full-screen black image.
Template<SceneTransition> FaderOverlay();

// A scene loader on _root (the scene's interface root, so its overlays are drawn above everything).
SceneLoader* AddSceneLoader(SceneObject* _root, float _loadingTime = 1.0f);
// The scene's back-key handler (and its scene loader, which the back key needs): back presses
// _toPressOnBack, once the panels registered with it are closed. Without a button, back quits.
AndroidBackButton* AddBackKey(SceneObject* _root, Button* _toPressOnBack);

// An editing scene's way around: the back key presses its "Back" arrow (with the arrow's saving), and
// a "Settings" control on its top bar opens the settings menu, which back closes first.
void EditingSceneFlow(SceneObject* _root);

// The panel "Exit Confirmation": "Quit" ends the game, "Stay" (or back) closes the panel.
Template<Component> ExitConfirmation();
// Back in this scene asks before quitting: it opens the exit confirmation instead of quitting.
void AskBeforeQuitting(AndroidBackButton* _back);
}  // namespace SceneFlowKit
