#include "game/gallery/NameLabel.h"

#include <algorithm>

#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/SceneObject.h"

void NameLabel::Awake() {
    Resolve();
}

void NameLabel::Resolve() {
    // The carousel may name a label on a hidden plate, before the label has woken.
    if (!label) label = GetComponent<Text>();
    if (Text* t = label.Get(); t && designSize <= 0) designSize = t->fontSize;
}

void NameLabel::Start() {
    if (SceneNames::IsCarouselScene(SceneData::sceneToLoad)) return;
    const std::string name = GameData::CurrentCharacter ? GameData::CurrentCharacter->Name : std::string();
    SetName(name.empty() ? Prompt : name);
}

void NameLabel::SetName(const std::string& _name) {
    Resolve();
    Text* t = label.Get();
    if (!t) return;
    t->text = _name;
    Fit();
}

void NameLabel::Fit() {
    Text* t = label.Get();
    if (!t || designSize <= 0) return;
    t->wrap = false;
    t->fontSize = designSize;
    const float room = t->Rect().GetRect().width;
    const float needed = t->PreferredWidth();
    if (room <= 0 || needed <= room) return;
    t->fontSize = std::max(designSize * SmallestScale, designSize * room / needed);
    // Still too long at the smallest size (a name from an old or damaged file): cut it with an ellipsis.
    if (t->PreferredWidth() <= room) return;
    std::string shown = t->text;
    while (!shown.empty()) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty()) shown.pop_back();
        t->text = shown + "\u2026";
        if (t->PreferredWidth() <= room) return;
    }
}
