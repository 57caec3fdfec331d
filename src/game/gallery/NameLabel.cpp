#include "game/gallery/NameLabel.h"

#include <algorithm>
#include <vector>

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

namespace {
// The ways to break _name over two lines: at each of its spaces, then at its middle letter.
std::vector<std::string> TwoLineBreaks(const std::string& _name) {
    std::vector<std::string> out;
    for (size_t i = 1; i + 1 < _name.size(); ++i)
        if (_name[i] == ' ') out.push_back(_name.substr(0, i) + "\n" + _name.substr(i + 1));
    std::vector<size_t> starts;  // where each code point starts
    for (size_t i = 0; i < _name.size(); ++i)
        if ((static_cast<unsigned char>(_name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() >= 2) {
        const size_t middle = starts[starts.size() / 2];
        out.push_back(_name.substr(0, middle) + "\n" + _name.substr(middle));
    }
    return out;
}

// Steps the size down from _size until the text fits _room (and _height when set), no smaller than
// _smallest. A font's measure does not scale in proportion to its size (whole pixels, hinting), so a
// size worked out by proportion alone can still be a little too wide.
bool ShrinkToFit(Text* _t, float _size, float _smallest, float _room, float _height) {
    for (float size = _size; size >= _smallest - 1e-3f; size *= 0.97f) {
        _t->fontSize = size;
        if (_t->PreferredWidth() <= _room + 0.5f && (_height <= 0 || _t->PreferredHeight() <= _height + 0.5f))
            return true;
    }
    return false;
}
}  // namespace

void NameLabel::Fit() {
    Text* t = label.Get();
    if (!t || designSize <= 0) return;
    t->wrap = false;
    t->fontSize = designSize;
    const std::string name = t->text;
    const float room = t->Rect().GetRect().width;
    const float height = t->Rect().GetRect().height;
    const float needed = t->PreferredWidth();
    if (room <= 0 || (needed <= room && (height <= 0 || t->PreferredHeight() <= height))) return;
    if (ShrinkToFit(t, designSize * std::min(1.f, room / std::max(needed, 1.f)), designSize * SmallestScale,
                    room, height))
        return;
    // Too long for one line at a size she can read: two lines, as large as both fit, broken at a space
    // when that reads well enough, else in the middle of the name.
    const auto twoLines = [&](const std::string& _text) {
        t->text = _text;
        t->fontSize = designSize;
        const float wide = t->PreferredWidth(), tall = t->PreferredHeight();
        float size = designSize * std::min(1.f, room / std::max(wide, 1.f));
        if (height > 0) size = std::min(size, designSize * height / std::max(tall, 1.f));
        return ShrinkToFit(t, size, designSize * SmallestTwoLineScale, room, height);
    };
    // The most even break at a space first; the break in the middle of a word last.
    std::vector<std::string> breaks = TwoLineBreaks(name);
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < breaks.size(); ++i) {
        t->text = breaks[i];
        t->fontSize = designSize;
        order.emplace_back(i + 1 == breaks.size() ? 1e30f : t->PreferredWidth(), i);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [width, i] : order)
        if (twoLines(breaks[i])) return;
    // Still too long (a name from an old or damaged file, past what the menu takes): one line at the
    // smallest size, cut with an ellipsis.
    t->text = name;
    t->fontSize = designSize * SmallestScale;
    std::string shown = name;
    while (!shown.empty()) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty()) shown.pop_back();
        t->text = shown + "\u2026";
        if (t->PreferredWidth() <= room) return;
    }
}
