#include "game/gallery/MenuName.h"

#include <utility>
#include <vector>

#include "game/gallery/NameLabel.h"
#include "game/gallery/NameRules.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/MenuSettings.h"
#include "game/state/GameData.h"

namespace {
struct BlockingCheck {
    std::type_index type;
    std::function<SceneObject*()> find;
};
std::vector<BlockingCheck>& BlockingChecks() {
    static std::vector<BlockingCheck> checks;
    return checks;
}
// A settings menu opened while this one is up removes itself, and the other way round.
const bool Registered = (MenuName::AddBlockingMenu<MenuSettings>(), true);
}  // namespace

void MenuName::AddBlockingCheck(std::type_index _type, std::function<SceneObject*()> _find) {
    for (auto& c : BlockingChecks())
        if (c.type == _type) return;
    BlockingChecks().push_back({_type, std::move(_find)});
}

SceneObject* MenuName::BlockingMenu() {
    (void)Registered;
    for (auto& c : BlockingChecks())
        if (SceneObject* o = c.find()) return o;
    return nullptr;
}

void MenuName::Awake() {
    MenuSettings::AddBlockingMenu<MenuName>();
    if (AndroidBackButton* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
}

void MenuName::Start() {
    if (BlockingMenu()) {
        SceneObject::Destroy(Owner());
        return;
    }
    InputField* field = input.Get();
    if (!field) return;
    field->characterLimit = NameRules::MaxLength;
    if (SceneObject* m = missingLetters.Get()) m->SetActive(false);
    // A letter refused because nothing here draws it is not dropped without a word.
    field->validator = [self = Ref<MenuName>(this)](char32_t _c) {
        const bool accepted = NameRules::Accepts(_c);
        if (!accepted && self && NameRules::Printable(_c)) self->SayLettersMissing();
        return accepted;
    };
    // The field shows what will be stored: a stored name with characters the font lacks shows without them.
    const std::string name = GameData::CurrentCharacter ? GameData::CurrentCharacter->Name : std::string();
    field->SetTextWithoutNotify(NameRules::Clean(name));
    const Ref<InputField> ref(field);
    field->onValueChanged.AddListener([ref](const std::string& _text) {
        if (InputField* f = ref.Get()) {
            const std::string clean = NameRules::Clean(_text);
            if (clean != _text) f->SetTextWithoutNotify(clean);
        }
    });
    field->ActivateInputField();
}

void MenuName::SayLettersMissing() {
    if (SceneObject* m = missingLetters.Get()) m->SetActive(true);
}

void MenuName::SaveName() {
    InputField* field = input.Get();
    if (!field) return;
    std::string name = NameRules::Tidy(field->GetText());
    if (!GameData::CurrentCharacter) GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    // Cleared by accident or only spaces: she keeps the name she had.
    if (name.empty()) name = GameData::CurrentCharacter->Name;
    GameData::CurrentCharacter->Name = name;
    for (NameLabel* label : FindAll<NameLabel>()) label->SetName(name);
}
