/*
 * Turns a control's state into a tint written to the target graphic. Enabling, pointer events and
 * SetInteractable refresh it at once through ApplyVisualState, and LateUpdate repeats that each
 * frame. The selection is held by EventSystem, so IsSelected only compares its pointer with this
 * object.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

void Selectable::Awake() {
    EventSystem::Install();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyVisualState();
}

void Selectable::OnDisable() {
    // Clearing the flag keeps a control disabled in mid-press from showing as pressed when it is
    // enabled again.
    pressed = false;
    if (IsSelected()) EventSystem::SetSelected(nullptr);
    if (Graphic* g = targetGraphic.Get()) g->stateTint = Color::White();
}

void Selectable::LateUpdate() {
    ApplyVisualState();
}  // canvas groups change without telling us

void Selectable::SetInteractable(bool _value) {
    interactable = _value;
    if (!_value) {
        pressed = false;
        if (IsSelected()) EventSystem::SetSelected(nullptr);
    }
    ApplyVisualState();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UI::GroupsAllowInteraction(Owner());
}

bool Selectable::IsSelected() const {
    return EventSystem::Selected() == this;
}

void Selectable::Select() {
    EventSystem::SetSelected(this);
}

Color Selectable::StateTint() const {
    // Disabled wins over pressed, so a control shut off by a canvas group while held shows
    // disabledColor.
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Selectable::ApplyVisualState() {
    if (Graphic* g = targetGraphic.Get()) g->stateTint = StateTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyVisualState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyVisualState();
}
