/*
 * Gives interface code events, images, buttons, grouped toggles and a scroll position, all held as
 * plain state. Setters of toggles and scroll positions store the new value first and then tell the
 * listeners, so a listener that reads the control sees the new state. A toggle and its group refer
 * to each other through Ref, so neither keeps the other alive.
 */
#pragma once
// Temporary stand-in for the interface controls until they land on main; removed after the merge.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

template <class... A>
class UiEvent {
public:
    using Listener = std::function<void(A...)>;
    void AddListener(Listener _l) { listeners.push_back(std::move(_l)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke(A... _a) {
        // Calls a copy, so a listener may add or remove listeners meanwhile; the change counts
        // from the next Invoke.
        auto copy = listeners;
        for (auto& l : copy) l(_a...);
    }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

private:
    std::vector<Listener> listeners;
};

class Image : public Component {
public:
    SpritePtr sprite;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Button : public Component {
public:
    UiEvent<> onClick;
    void Invoke() { onClick.Invoke(); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool _v) { interactable = _v; }

private:
    bool interactable = true;
};

class Toggle;
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> toggles;
    void Register(Toggle* _t) { toggles.emplace_back(_t); }
    void Unregister(Toggle* _t) {
        // Clears out dead references along with the toggle that leaves.
        std::erase_if(toggles, [&](const Ref<Toggle>& r) { return r.Get() == _t || !r; });
    }
};

class Toggle : public Component {
public:
    UiEvent<bool> onValueChanged;
    bool IsOn() const { return isOn; }
    void SetIsOn(bool _value) {
        if (_value == isOn) return;
        isOn = _value;
        // Switching on turns the group's other toggles off first, so their listeners hear of it
        // before this one's. A toggle going off skips this block, which keeps the calls from going
        // round in circles.
        if (isOn && group) {
            for (auto& t : group->toggles)
                if (t && t.Get() != this && t->isOn) t->SetIsOn(false);
        }
        onValueChanged.Invoke(isOn);
    }
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* _group) {
        // Leaves the old group first, so the toggle isn't listed in two; null just leaves.
        if (group) group->Unregister(this);
        group.Reset(_group);
        if (_group) _group->Register(this);
    }

private:
    bool isOn = false;
    Ref<ToggleGroup> group;
};

inline bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles)
        if (t && t->IsOn()) return true;
    return false;
}

class ScrollRect : public Component {
public:
    UiEvent<Vec2> onValueChanged;
    float VerticalNormalizedPosition() const { return vertical; }
    void SetVerticalNormalizedPosition(float _v) {
        // 1.3 becomes 1. Listeners are told even if the value stays the same.
        vertical = std::clamp(_v, 0.f, 1.f);
        onValueChanged.Invoke(Vec2{0, vertical});
    }

private:
    float vertical = 1;
};
