#include "content/NamePlate.h"

#include "content/SceneKit.h"
#include "game/gallery/MenuName.h"
#include "game/gallery/NameLabel.h"
#include "game/gallery/TextInput.h"
#include "platform/core/Template.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"

namespace NamePlate {
namespace {
using namespace Kit;

void Close(const Ref<SceneObject>& _menu) {
    if (SceneObject* m = _menu.Get()) SceneObject::Destroy(m);
}

MenuName* BuildMenu(SceneObject& _o) {
    _o.name = "Name Menu";
    _o.Rect().Stretch();
    AddImage(&_o, Ui("White"), Color(0.23f, 0.12f, 0.2f, 0.55f));  // takes the touches behind it
    // High on the screen: the on-screen keyboard covers the lower half.
    SceneObject* card = Placed("Card", &_o, {0.5f, 1}, {0, -620}, {880, 560});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* title = Stretched("Title", card, 60, 420, 60, 40);
    AddText(title, "What's her name?", 60, Ink);

    SceneObject* fieldObject = Placed("Name Input", card, {0.5f, 0.5f}, {0, 20}, {720, 130});
    Image* frame = AddImage(fieldObject, Ui("Input Field"), Color::White(), true);
    auto* field = fieldObject->AddComponent<InputField>();
    field->targetGraphic = frame;
    // A long name scrolls inside the field's border, never over it; the caret waits before the
    // placeholder, not in the middle of it.
    SceneObject* area = Stretched("Text Area", fieldObject, 34, 12, 34, 12);
    area->AddComponent<RectMask>();
    SceneObject* textObject = Stretched("Text", area, 6, 4, 14, 4);
    Text* text = AddText(textObject, "", 56, Ink, TextAnchor::MiddleLeft);
    SceneObject* placeholderObject = Stretched("Placeholder", area, 20, 4, 14, 4);
    Text* placeholder = AddText(placeholderObject, "Type her name", 50, InkSoft, TextAnchor::MiddleLeft);
    field->textComponent = text;
    field->placeholder = placeholder;
    field->caretColor = Ink;
    auto* enter = fieldObject->AddComponent<TextInput>();

    // Under the field: letters nothing here can draw are left out, and she is told so.
    SceneObject* missing = Placed("Missing Letters", card, {0.5f, 0.5f}, {0, -80}, {780, 56});
    AddText(missing, MenuName::MissingLettersText, 34, InkSoft);
    SceneObject* okObject = Placed("OK", card, {0.5f, 0}, {0, 100}, {360, 130});
    Image* okImage = AddImage(okObject, Ui("Button Wide Green"), Color::White(), true);
    auto* ok = AddButton(okObject);
    ok->targetGraphic = okImage;
    AddText(Stretched("Label", okObject, 20, 12, 20, 8), "OK", 56, Cream);
    Button* close = IconButton(card, "Close", "Button Close", {1, 1}, {-40, -40}, 120);

    auto* menu = _o.AddComponent<MenuName>();
    menu->input = field;
    menu->missingLetters = missing;
    const Ref<MenuName> menuRef(menu);
    const Ref<SceneObject> self(&_o);
    auto confirm = [menuRef, self] {
        if (MenuName* m = menuRef.Get()) m->SaveName();
        Close(self);
    };
    ok->onClick.AddPersistentListener(confirm);
    enter->OnPressEnter.AddPersistentListener(confirm);
    close->onClick.AddPersistentListener([self] { Close(self); });
    return menu;
}

const Template<MenuName> MenuTemplate([](SceneObject& _o) { return BuildMenu(_o); });
}  // namespace

MenuName* OpenMenu(SceneObject* _root) {
    MenuName* menu = MenuTemplate.Clone(_root);
    if (menu) menu->Owner()->MoveToFront();
    return menu;
}

void AddTo(SceneObject* _parent) {
    // Between the tools and the item panels, above her head.
    SceneObject* plate = Placed("Name Plate", _parent, {0.5f, 1}, {-40, -262}, {560, 120});
    Image* img = AddImage(plate, Ui("Name Plate"), Color::White(), true);
    auto* button = AddButton(plate);
    button->targetGraphic = img;
    plate->AddComponent<RectMask>();
    SceneObject* label = Stretched("Name", plate, 84, 22, 84, 12);
    AddText(label, "", 48, Cream);
    label->AddComponent<NameLabel>();
    // The menu covers the whole screen: it opens on the interface root, not under the safe area.
    const Ref<SceneObject> self(plate);
    button->onClick.AddPersistentListener([self] {
        if (SceneObject* p = self.Get()) OpenMenu(p->Root());
    });
}
}  // namespace NamePlate
