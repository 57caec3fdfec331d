#include "content/SettingsMenu.h"

#include <cmath>
#include <string>

#include "content/SceneKit.h"
#include "game/audio/AudioManager.h"
#include "platform/ui/Slider.h"

namespace {
using namespace Kit;

Slider* VolumeSlider(SceneObject* _card, const std::string& _name, const std::string& _icon, float _y) {
    SceneObject* row = Placed(_name, _card, {0.5f, 1}, {0, _y}, {720, 150});
    SceneObject* icon = Placed("Icon", row, {0, 0.5f}, {50, 0}, {100, 100});
    AddImage(icon, Ui(_icon))->preserveAspect = true;
    SceneObject* track = Placed(_name + " Slider", row, {0, 0.5f}, {150, 0}, {540, 34}, {0, 0.5f});
    AddImage(track, Ui("Slider Track"), Color::White(), true);
    SceneObject* fillArea = Stretched("Fill Area", track);
    SceneObject* fill = Stretched("Fill", fillArea);
    AddImage(fill, Ui("Slider Fill"), Color::White(), true)->raycastTarget = false;
    SceneObject* handleArea = Stretched("Handle Area", track);
    SceneObject* handle = Node("Handle", handleArea);
    handle->Rect().sizeDelta = {84, 84};
    Image* knob = AddImage(handle, Ui("Slider Knob"));
    knob->preserveAspect = true;
    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    return slider;
}
}  // namespace

Template<MenuSettings> SettingsMenuTemplate() {
    return Template<MenuSettings>([](SceneObject& _root) {
        _root.name = "Settings Menu";
        _root.Rect().Stretch();
        AddImage(&_root, nullptr,
                 Color(0.16f, 0.08f, 0.2f, 0.55f));  // takes the taps meant for what is behind
        SceneObject* card = Placed("Card", &_root, {0.5f, 0.5f}, {0, 0}, {880, 760});
        AddImage(card, Ui("Panel"), Color::White(), true);
        SceneObject* header = Placed("Header", card, {0.5f, 1}, {0, -10}, {600, 130}, {0.5f, 1});
        AddImage(header, Ui("Panel Header"), Color::White(), true);
        AddText(Stretched("Title", header), "Settings", 66, Color::White());
        auto* menu = _root.AddComponent<MenuSettings>();
        menu->musicSlider = VolumeSlider(card, "Music", "Button Music", -250);
        menu->soundSlider = VolumeSlider(card, "Sound", "Button Sound", -430);
        Button* close = TextButton(card, "Close", "OK", "Button Wide Green", {0.5f, 0}, {0, 120}, {380, 130});
        Ref<SceneObject> root(&_root);
        close->onClick.AddPersistentListener([root] {
            if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFX("button");
            if (root) SceneObject::Destroy(root.Get());
        });
        return menu;
    });
}
