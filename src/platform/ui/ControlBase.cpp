/*
 * Keeps a control's pressed flag, selection and tint in step. Pointer events and interactable
 * changes refresh the tint at once, and AfterUpdate refreshes it again each time it runs.
 * Selection is held by PointerInput, so the control asks there instead of keeping its own copy.
 */
#include "platform/ui/ControlBase.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UI.h"

void ControlBase::Awake() {
    PointerInput::Install();
    if (!targetGraphic) targetGraphic = GetComponent<Drawable>();
}

void ControlBase::OnShown() {
    ApplyVisualState();
}

void ControlBase::OnHidden() {
    // A press or selection must not survive hiding, or the control would come back still pressed.
    // White is the neutral tint.
    pressed = false;
    if (IsSelected()) PointerInput::SetSelected(nullptr);
    if (Drawable* g = targetGraphic.Get()) g->stateTint = Color::White();
}

void ControlBase::AfterUpdate() {
    ApplyVisualState();
}  // canvas groups change without telling us

void ControlBase::SetInteractable(bool _value) {
    interactable = _value;
    if (!_value) {
        pressed = false;
        if (IsSelected()) PointerInput::SetSelected(nullptr);
    }
    ApplyVisualState();
}

bool ControlBase::IsInteractable() const {
    return interactable && IsRunning() && UI::GroupsAllowInteraction(Owner());
}

bool ControlBase::IsSelected() const {
    return PointerInput::Selected() == this;
}

void ControlBase::Select() {
    PointerInput::SetSelected(this);
}

Color ControlBase::StateTint() const {
    // Disabled wins over pressed.
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void ControlBase::ApplyVisualState() {
    if (Drawable* g = targetGraphic.Get()) g->stateTint = StateTint();
}

void ControlBase::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyVisualState();
}

// Not gated on IsInteractable, so a control locked in mid-press still lets go.
void ControlBase::OnPointerUp(const PointerEvent&) {
    pressed = false;
    ApplyVisualState();
}
