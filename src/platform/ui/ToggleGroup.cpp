/*
 * The queries build fresh pointer lists from the stored references and leave out those that read
 * empty, so a handler that registers or unregisters a toggle doesn't disturb the list being looped
 * over. NotifyToggleOn and EnsureValidState use these lists to bring the group back to a single
 * toggle on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::RegisterToggle(Toggle* _toggle) {
    std::erase_if(toggles, [](const Ref<Toggle>& _r) { return !_r; });
    if (std::none_of(toggles.begin(), toggles.end(),
                     [&](const Ref<Toggle>& _r) { return _r.Get() == _toggle; }))
        toggles.emplace_back(_toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* _toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& _r) { return !_r || _r.Get() == _toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* _toggle, bool _sendCallback) {
    for (Toggle* t : Toggles()) {
        // isOn is written directly below, not through SetIsOn, so redrawing and the callback are
        // done here by hand.
        if (t == _toggle || !t->isOn) continue;
        t->isOn = false;
        t->ShowState();
        if (_sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) all.front()->SetIsOn(true);
    // Read again because the line above may have switched one on. The earliest registered toggle
    // that is on stays on.
    const std::vector<Toggle*> on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}
