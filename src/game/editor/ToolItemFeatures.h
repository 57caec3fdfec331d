#pragma once
// One selectable item of an item panel: a toggle with a thumbnail and a selection frame. It reports
// its item number to the layer's change operation when switched on, and -1 when switched off.
#include <functional>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

class ToolItemFeatures : public Component {
  public:
    using ChangeAction = std::function<void(int, bool)>;

    Ref<Toggle> toggle;
    Ref<Image> selectedImage;
    Ref<Image> icon;
    // Handed to the change operation: only taps make particles; panels clear it while they select.
    bool particlesOverride = true;

    bool Selected() const;
    void SetSelected(bool _value);

    // _active and _id are kept for the callers' sake and not used.
    ToolItemFeatures* Initialize(ToggleGroup* _parent, SpritePtr _sprite, SpritePtr _selectedSprite,
                                 int _offValue, int _onValue, ChangeAction _onValueChanged,
                                 bool _active = false, const std::string& _id = {});
    // Makes a pre-placed item reusable: no handlers, off, hidden.
    void Reset();

  private:
    void OnToggle(bool _value, int _offValue, int _onValue, const ChangeAction& _onValueChanged);
    void ShowFrame(bool _value);
};
