#pragma once
// A pre-placed tool button with its own pre-placed item panel ("Features" and "Makeup"). The layer
// that gets the button hands it its thumbnails and change operations.
#include <functional>
#include <limits>
#include <string>

#include "game/character/LayerToolButton.h"
#include "game/editor/ToolPanelNew.h"
#include "game/legal/ButtonMulti.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

class ToolButtonNew : public PreplacedToolButton {
  public:
    Ref<ToolPanelNew> panel;  // active exactly while the button is on
    Ref<Toggle> toggle;
    // Only the first opening may play the opening scroll.
    bool animate = true;

    bool IsOn() const { return toggle && toggle->IsOn(); }
    void SetIsOn(bool _value) {
        if (toggle) toggle->SetIsOn(_value);
    }

    // Takes two frames; _assign (may be empty) gets this button once the handler is in place.
    Routine Initialize(ButtonMulti* _sound, std::function<void(PreplacedToolButton*)> _assign,
                       SpritePtr _selectedItemSprite, SpriteAtlasWrapperPtr _thumbnails,
                       ItemGetter _defaultItem, ChangeAction _changeAction, std::string _id,
                       int _compositeCutoff = NoComposite, ItemGetter _compositeDefaultItem = {},
                       ChangeAction _compositeChangeAction = {}) override;
    // Follows the layer after reset or randomize; nothing to do while the button is off.
    void SetIndex(int _index, int _compositeIndex) override;

  private:
    void OnToggle(bool _value);

    Ref<ButtonMulti> sound;
    SpritePtr selectedItemSprite;
    SpriteAtlasWrapperPtr thumbnails;
    ItemGetter defaultItem;
    ChangeAction changeAction;
    std::string id;
    int compositeCutoff = std::numeric_limits<int>::max();
    ItemGetter compositeDefaultItem;
    ChangeAction compositeChangeAction;
};
