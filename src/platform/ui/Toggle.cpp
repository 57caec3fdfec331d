#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

void Toggle::Awake() {
    ControlBase::Awake();
    ShowState();
}

void Toggle::OnShown() {
    ControlBase::OnShown();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        if (isOn && g->IsRunning()) g->NotifyToggleOn(this, false);
    }
}

void Toggle::OnHidden() {
    ControlBase::OnHidden();
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::OnRemoved() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* _group) {
    ToggleGroup* old = group.Get();
    if (old == _group) return;
    if (old) old->UnregisterToggle(this);
    group.Reset(_group);
    if (_group && IsRunning()) {
        _group->RegisterToggle(this);
        if (isOn && _group->IsRunning()) _group->NotifyToggleOn(this);
    }
}

bool Toggle::GroupInEffect() const {
    const ToggleGroup* g = group.Get();
    return g && g->IsRunning() && IsRunning();
}

void Toggle::Set(bool _value, bool _notify) {
    if (isOn == _value) return;
    ToggleGroup* g = group.Get();
    // The last toggle on in a group that forbids switching off stays on; nothing changed, so no event.
    if (!_value && GroupInEffect() && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->Toggles()) otherOn = otherOn || (t != this && t->isOn);
        if (!otherOn) return;
    }
    isOn = _value;
    ShowState();
    // The new one reads as on while the old one switches off and runs its handler first.
    if (isOn && GroupInEffect()) g->NotifyToggleOn(this, _notify);
    if (_notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowState() {
    if (Drawable* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}
