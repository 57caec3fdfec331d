/*
 * Runs a tool toggle together with the pre-placed panel it opens. Initialize keeps the layer's
 * getters and change actions, then hooks up the toggle across two frames. From then on OnToggle
 * refills the panel at each opening and shows or hides it, and SetIndex passes later changes of
 * the layer to the panel while the toggle is on.
 */
#include "game/editor/ToolButtonNew.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

Routine ToolButtonNew::Initialize(ButtonMulti* _sound, std::function<void(PreplacedToolButton*)> _assign,
                                  SpritePtr _selectedItemSprite, SpriteAtlasWrapperPtr _thumbnails,
                                  ItemGetter _defaultItem, ChangeAction _changeAction, std::string _id,
                                  int _compositeCutoff, ItemGetter _compositeDefaultItem,
                                  ChangeAction _compositeChangeAction) {
    sound.Reset(_sound);
    selectedItemSprite = std::move(_selectedItemSprite);
    thumbnails = std::move(_thumbnails);
    defaultItem = std::move(_defaultItem);
    changeAction = std::move(_changeAction);
    id = std::move(_id);
    compositeCutoff = _compositeCutoff;
    compositeDefaultItem = std::move(_compositeDefaultItem);
    compositeChangeAction = std::move(_compositeChangeAction);
    toggle.Reset(GetComponent<Toggle>());
    Ref<ToolButtonNew> self(this);  // the routine belongs to the layer and may outlive this button
    co_await NextFrame{};
    if (!self) co_return;

    if (toggle) {
        // Clearing first means a repeated set-up leaves one handler, so a press does not run
        // OnToggle twice.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self](bool _value) {
            if (self) self->OnToggle(_value);
        });
    } else {
        Log::Error("ToolButtonNew " + Owner()->Path() + " has no toggle");
    }
    co_await NextFrame{};
    if (!self) co_return;

    if (_assign) _assign(this);
}

void ToolButtonNew::OnToggle(bool _value) {
    if (_value) {
        if (sound) sound->MakeSound("button");
        // The getters are called at each opening, not at set-up, so the panel starts from the
        // layer's present item; -1 stands in when there is no getter.
        if (panel)
            panel->Initialize(thumbnails, selectedItemSprite, defaultItem ? defaultItem() : -1, changeAction,
                              animate, false, id, compositeCutoff,
                              compositeDefaultItem ? compositeDefaultItem() : -1, compositeChangeAction);
    } else {
        Toggle* t = toggle.Get();
        // With another toggle of the group on, this button goes off silently; it sounds only when
        // no tool stays open.
        const bool anyOn = t && t->Group() && t->Group()->AnyTogglesOn();
        if (!anyOn && sound) sound->MakeSound("button");
    }
    if (panel) panel->Owner()->SetActive(_value);
    animate = false;
}

void ToolButtonNew::SetIndex(int _index, int _compositeIndex) {
    if (IsOn() && panel) panel->SetIndex(_index, _compositeIndex);
}
