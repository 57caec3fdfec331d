#pragma once
// Keeps at most one of its toggles on. Switching a toggle on switches the one that was on off first
// (its handler runs first, while the new one already reads as on). Without allowSwitchOff one toggle
// always stays on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // Registered toggles (active and enabled ones that name this group), in registration order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on

    void RegisterToggle(Toggle* _toggle);
    void UnregisterToggle(Toggle* _toggle);
    // Switches every other toggle off (called by a toggle that went on).
    void NotifyToggleOn(Toggle* _toggle, bool _sendCallback = true);
    // Without allowSwitchOff, switches the first toggle on when none is.
    void EnsureValidState();

  protected:
    void Start() override { EnsureValidState(); }

  private:
    std::vector<Ref<Toggle>> toggles;
};
