/*
 * Runs the one-way change from dressing up to the photo shoot. A click reaches GoToPhotoshoot,
 * which removes the editing objects and starts the slides; when the container's slide completes,
 * FinishTransition shows the new controls and removes the rest, this component's own object
 * included.
 */
#include "game/photo/SceneDressupPhotoshoot.h"

#include "game/editor/ToolPanelFeatures.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

void SceneDressupPhotoshoot::Awake() {
    button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddPersistentListener([self = Ref<SceneDressupPhotoshoot>(this)] {
            // The listener holds a Ref and tests it, so a click after this component is gone does
            // nothing.
            if (self) self->GoToPhotoshoot();
        });
}

void SceneDressupPhotoshoot::GoToPhotoshoot() {
    if (Button* b = button.Get(); b && !b->Interactable()) return;  // the slide is already running
    for (const auto& ref : objectsToDestroy)
        if (SceneObject* o = ref.Get()) SceneObject::Destroy(o);
    for (ToolPanelFeatures* panel : FindAll<ToolPanelFeatures>(true)) SceneObject::Destroy(panel->Owner());
    if (SceneObject* bg = background.Get()) {
        Tweens::AnchorPos(bg->Rect(), {0, 0}, slideTime);
        // Only the extra height shrinks to 0; the width keeps its current value.
        Tweens::ExtraSize(bg->Rect(), {bg->Rect().extraSize.x, 0}, slideTime);
    }
    const Ref<SceneDressupPhotoshoot> self(this);
    if (SceneObject* c = container.Get()) {
        // This slide alone carries the completion callback; the others just run for the same
        // slideTime.
        Tweens::AnchorPosX(c->Rect(), slideTo, slideTime).OnComplete([self] {
            if (self) self->FinishTransition();
        });
    } else {
        FinishTransition();  // nothing to slide: go straight to the photo-shoot controls
    }
    if (SceneObject* s = shadow.Get()) Tweens::AnchorPosX(s->Rect(), slideTo, slideTime);
    // Hidden, not destroyed: the callback needs this component alive, or the photo-shoot controls
    // would not be shown.
    if (Image* image = GetComponent<Image>()) image->SetEnabled(false);
    if (Button* b = button.Get()) b->SetInteractable(false);
}

void SceneDressupPhotoshoot::FinishTransition() {
    SceneObject::Destroy(Owner());
    for (const auto& ref : objectsToShow)
        if (SceneObject* o = ref.Get()) o->SetActive(true);
    for (const auto& ref : objectsToDestroyDelayed)
        if (SceneObject* o = ref.Get()) SceneObject::Destroy(o);
}
