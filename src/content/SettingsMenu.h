#pragma once
// The settings menu every scene with a settings control opens: music and sound volumes. It registers
// itself with the back key, so back closes it first.
#include "game/scenes/MenuSettings.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"

namespace SettingsMenu {
// "Settings Menu" with the sliders "Music Slider" and "Sound Slider" and the control "Close".
Template<Component> Menu();
// A round "Settings" button under _parent that opens the menu above everything under its root.
Button* AddButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, float _size = 150);
}  // namespace SettingsMenu
