/*
 * Builds the settings menu and the round button that opens it. Menu() returns a template whose
 * builder lays a card over a dimmed full-screen root, hangs the rows from the card's top edge and
 * the close button from its bottom edge, and hands the two sliders to the MenuSettings on the
 * root. The sliders get no listener here, while the calm-motion switch reads and writes CalmMotion
 * directly. AddButton() passes the same template to a ButtonPanel on the button.
 */
#include "content/SettingsMenu.h"

#include <cmath>
#include <string>

#include "content/LegalPanels.h"
#include "content/SceneKit.h"
#include "game/effects/CalmMotion.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/ButtonPanelClose.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace SettingsMenu {
using namespace Kit;

namespace {
// _y is measured from the card's top edge, so it is negative. The Slider sits on the track, not on
// the row, and the returned pointer belongs to the scene object.
Slider* VolumeSlider(SceneObject* _card, const std::string& _name, const std::string& _icon, float _y) {
    SceneObject* row = Placed(_name, _card, {0.5f, 1}, {0, _y}, {720, 130});
    SceneObject* track = Placed(_name + " Slider", row, {0, 0.5f}, {150, 0}, {540, 56}, {0, 0.5f});
    // The picture beside the bar is part of it: a tap there turns the sound all the way down.
    SceneObject* icon = Placed("Icon", track, {0, 0.5f}, {-90, 0}, {110, 110});
    AddImage(icon, Ui(_icon))->preserveAspect = true;

    AddImage(track, Ui("Slider Track"), Color::White(), true);
    SceneObject* fillArea = Stretched("Fill Area", track, 4, 0, 4, 0);
    SceneObject* fill = Stretched("Fill", fillArea);
    // The fill lies over the track, so it must not take the touches meant for the slider there.
    AddImage(fill, Ui("Slider Fill"), Color::White(), true)->takesTouches = false;
    SceneObject* handleArea = Stretched("Handle Area", track);
    SceneObject* handle = Node("Handle", handleArea);
    handle->Rect().extraSize = {96, 100};
    Image* knob = AddImage(handle, Ui("Slider Knob"));
    knob->preserveAspect = true;

    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    slider->value = 1;
    return slider;
}

// "Calm motion": a check box that keeps the screen still (kept in the preferences at once).
Toggle* CalmMotionSwitch(SceneObject* _card, float _y) {
    // The whole row is the switch: a tap on its words ticks the box as well.
    SceneObject* row = Placed("Calm Motion", _card, {0.5f, 1}, {0, _y}, {720, 130});
    // An invisible image gives the row a surface to touch between the words and the box.
    AddImage(row, nullptr, Color::Clear());
    AddText(Placed("Label", row, {0, 0.5f}, {290, 0}, {560, 100}), "Calm motion", 56, Ink,
            TextAnchor::MiddleLeft);
    SceneObject* box = Placed("Box", row, {1, 0.5f}, {-70, 0}, {112, 112});
    Image* back = AddImage(box, Ui("Input Field"), Color::White(), true);
    Image* mark = AddImage(Stretched("Checkmark", box, 16, 16, 16, 16), Ui("Checkmark"));
    mark->preserveAspect = true;
    mark->takesTouches = false;
    Toggle* toggle = AddToggle(row);
    toggle->targetGraphic = back;
    toggle->graphic = mark;
    // Set before the listener is added, so showing the stored choice does not write it back.
    toggle->isOn = CalmMotion::On();
    toggle->onValueChanged.AddPersistentListener([](bool _on) { CalmMotion::Set(_on); });
    return toggle;
}
}  // namespace

Template<Component> Menu() {
    return Template<MenuSettings>([](SceneObject& _root) {
        _root.name = "Settings Menu";
        _root.Rect().Stretch();
        AddImage(&_root, nullptr, Color(0.16f, 0.08f, 0.14f, 0.55f));  // dims and blocks the scene below

        // Grows downwards for the calm-motion and legal rows; its top stays where the sliders were.
        SceneObject* card = Placed("Card", &_root, {0.5f, 0.5f}, {0, -160}, {860, 1040});
        AddImage(card, Ui("Panel"), Color::White(), true);
        AddText(Placed("Title", card, {0.5f, 1}, {0, -100}, {760, 100}), "Settings", 76, Ink);

        auto* menu = _root.AddComponent<MenuSettings>();
        // Rows are 130 high: the steps of 160 and 150 leave gaps of 30 and 20 units.
        menu->musicSlider = VolumeSlider(card, "Music", "Button Music", -250);
        menu->soundSlider = VolumeSlider(card, "Sound", "Button Sound", -410);
        CalmMotionSwitch(card, -560);

        SceneObject* close = Placed("Close", card, {0.5f, 0}, {0, 110}, {380, 150});
        Image* img = AddImage(close, Ui("Button Wide Green"), Color::White(), true);
        Button* b = Kit::AddButton(close);
        b->targetGraphic = img;
        AddText(Stretched("Label", close, 0, 8, 0, 0), "Close", 60, Color::White());
        close->AddComponent<ButtonPanelClose>()->panel = &_root;
        // Menu() is called here from inside its own builder. This relies on a template keeping its
        // builder unrun until a copy is wanted; a builder run at once would recurse without end.
        LegalPanels::AddSettingsParts(card, &_root, Menu(), 300);
        return menu;
    });
}

Button* AddButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, float _size) {
    Button* b = IconButton(_parent, "Settings", "Button Settings", _anchor, _position, _size);
    b->Owner()->AddComponent<ButtonPanel>()->Initialize(Menu());
    return b;
}
}  // namespace SettingsMenu
