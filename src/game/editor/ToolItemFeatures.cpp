#include "game/editor/ToolItemFeatures.h"

#include "game/character/ButtonReset.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

bool ToolItemFeatures::Selected() const {
    return toggle && toggle->IsOn();
}

void ToolItemFeatures::SetSelected(bool _value) {
    if (toggle) toggle->SetIsOn(_value);
    ShowFrame(_value);
}

ToolItemFeatures* ToolItemFeatures::Initialize(ToggleGroup* _parent, SpritePtr _sprite,
                                               SpritePtr _selectedSprite, int _offValue, int _onValue,
                                               ChangeAction _onValueChanged, bool, const std::string&) {
    if (_parent && _parent->Owner() != Owner()->Parent()) Owner()->SetParent(_parent->Owner(), false);
    if (icon) icon->sprite = std::move(_sprite);
    if (selectedImage) selectedImage->sprite = std::move(_selectedSprite);
    if (!toggle) {
        Log::Error("ToolItemFeatures " + Owner()->Path() + " has no toggle");
        return this;
    }
    toggle->SetGroup(_parent);
    Ref<ToolItemFeatures> self(this);
    toggle->onValueChanged.AddListener(
        [self, _offValue, _onValue, action = std::move(_onValueChanged)](bool _v) {
            if (self) self->OnToggle(_v, _offValue, _onValue, action);
        });
    return this;
}

void ToolItemFeatures::Reset() {
    particlesOverride = true;
    if (toggle) {
        toggle->onValueChanged.RemoveAllListeners();
        // Out of its group first: a group that keeps one item on would refuse to let this one go.
        toggle->SetGroup(nullptr);
        toggle->SetIsOn(false);
    }
    ShowFrame(false);
    Owner()->SetActive(false);
}

void ToolItemFeatures::OnToggle(bool _value, int _offValue, int _onValue,
                                const ChangeAction& _onValueChanged) {
    ShowFrame(_value);
    if (_value) {
        if (_onValueChanged) _onValueChanged(_onValue, particlesOverride);
        if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
        return;
    }
    if (_onValueChanged) _onValueChanged(_offValue, false);
    ToggleGroup* group = toggle ? toggle->Group() : nullptr;
    if (group && group->AnyTogglesOn()) {
        // Another item of this section took the selection; its own handler checks the reset button.
        Log::Info("Should NOT check here");
    } else if (ButtonReset* reset = ButtonReset::Instance.Get()) {
        reset->Check();
    }
}

void ToolItemFeatures::ShowFrame(bool _value) {
    Image* frame = selectedImage.Get();
    if (!frame) return;
    frame->SetEnabled(_value);
    // A frame on an object of its own may be hidden by that object as well (scene data does either).
    if (frame->Owner() != Owner()) frame->Owner()->SetActive(_value);
}
