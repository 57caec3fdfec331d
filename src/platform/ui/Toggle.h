#pragma once
// An on/off control. A click flips it (a toggle of a group without allowSwitchOff stays on).
// `graphic` (the check mark) shows only while on.
#include "platform/ui/ControlBase.h"
#include "platform/ui/UIEvent.h"

class ToggleGroup;

class Toggle : public ControlBase, public PointerClickHandler {
  public:
    UIEvent<bool> onValueChanged;
    Ref<Drawable> graphic;
    // Design-time: the state and the group before the toggle wakes (builders). At run time use
    // SetIsOn and SetGroup.
    bool isOn = false;
    Ref<ToggleGroup> group;

    bool IsOn() const { return isOn; }
    // Runs onValueChanged when the state changes.
    void SetIsOn(bool _value) { Set(_value, true); }
    void SetIsOnWithoutNotify(bool _value) { Set(_value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    // Moves the toggle into _group (null: none); an "on" toggle joining switches the group's other toggles
    // off.
    void SetGroup(ToggleGroup* _group);

    void OnPointerClick(const PointerEvent& _event) override;

  protected:
    void Awake() override;
    void OnShown() override;
    void OnHidden() override;
    void OnRemoved() override;

  private:
    friend class ToggleGroup;
    void Set(bool _value, bool _notify);
    void ShowState();
    bool GroupInEffect() const;
};
