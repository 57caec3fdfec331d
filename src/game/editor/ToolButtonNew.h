#pragma once
// A pre-placed tool button with its own pre-placed item panel ("Features" and "Makeup"). The layer
// that gets the button hands it its thumbnails and change operations.
#include <functional>
#include <limits>
#include <string>

#include "game/editor/ToolPanelNew.h"
#include "game/editor/standin/Audio.h"
#include "game/editor/standin/Layers.h"
#include "game/editor/standin/Ui.h"
#include "platform/routine/Routine.h"

class ToolButtonNew : public Component {
public:
    using ChangeAction = std::function<void(int, bool)>;
    using ItemGetter = std::function<int()>;

    Ref<ToolPanelNew> panel;  // active exactly while the button is on
    Ref<Toggle> toggle;
    // Only the first opening may play the opening scroll.
    bool animate = true;

    bool IsOn() const { return toggle && toggle->IsOn(); }
    void SetIsOn(bool _value) {
        if (toggle) toggle->SetIsOn(_value);
    }

    // Takes two frames; _assign (may be empty) gets this button once the handler is in place.
    Routine Initialize(ButtonMulti* _sound, std::function<void(ToolButtonNew*)> _assign, SpritePtr _selectedItemSprite,
                       SpriteAtlasWrapperPtr _thumbnails, ItemGetter _defaultItem, ChangeAction _changeAction,
                       std::string _id, int _compositeCutoff = std::numeric_limits<int>::max(),
                       ItemGetter _compositeDefaultItem = {}, ChangeAction _compositeChangeAction = {});
    // Follows the layer after reset or randomize; nothing to do while the button is off.
    void SetIndex(int _index, int _compositeIndex);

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
