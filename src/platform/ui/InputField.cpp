/*
 * Filters typed text into a one-line UTF-8 string, mirrors it into a text component and draws the
 * caret. While focused, Update builds a candidate from the current text, the typed characters and
 * backspace, and hands it to Set, which alone changes the stored text, then refreshes the display
 * and notifies. Focus changes in OnSelect and OnDeselect, normally driven by the shared pointer
 * selection, so clicks and DeactivateInputField act on that selection. The caret reads the blink
 * state and the text layout back at draw time.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace {
// Decodes one code point at _i (advancing it); malformed bytes come out as U+FFFD.
char32_t Next(const std::string& _s, size_t& _i) {
    const unsigned char c = static_cast<unsigned char>(_s[_i]);
    int len = 1;
    char32_t cp = c;
    // The lead byte gives the length and the top bits: 0xC3 0xA9 starts with 3 and ends as (3 <<
    // 6) | 0x29 = 0xE9.
    if (c >= 0xF0)
        len = 4, cp = c & 0x07;
    else if (c >= 0xE0)
        len = 3, cp = c & 0x0F;
    else if (c >= 0xC0)
        len = 2, cp = c & 0x1F;
    else if (c >= 0x80) {
        ++_i;
        return 0xFFFD;
    }
    if (_i + len > _s.size()) {
        ++_i;  // a cut sequence: only its first byte is broken, what follows may still be good
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(_s[_i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Skips the lead byte and the good continuation bytes but not the byte that broke the
            // sequence, which is decoded next in its own right.
            _i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    _i += len;
    return cp;
}

// Removes trailing continuation bytes up to and including the first byte that is not one, so 0xC3
// 0xA9 goes as a whole. An empty string stays empty.
void PopLastCodePoint(std::string& _s) {
    while (!_s.empty()) {
        const unsigned char c = static_cast<unsigned char>(_s.back());
        _s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

int InputField::CharacterCount(const std::string& _utf8) {
    int n = 0;
    for (size_t i = 0; i < _utf8.size();) {
        Next(_utf8, i);
        ++n;
    }
    return n;
}

InputField* InputField::Selected() {
    // Null both when nothing is selected and when the selected control is of another kind.
    return dynamic_cast<InputField*>(PointerInput::Selected());
}

void InputField::Awake() {
    ControlBase::Awake();
    if (!initialText.empty() && text.empty()) Set(initialText, false);  // keeps text set while building
    if (!Owner()->GetComponent<RectMask>()) Owner()->AddComponent<RectMask>();
    // The caret looks for the Text on its own object when it draws, so it has to be added there
    // and not on the field.
    if (Text* t = textComponent.Get(); t && !t->Owner()->GetComponent<InputCaret>()) {
        InputCaret* caret = t->Owner()->AddComponent<InputCaret>();
        caret->field = this;
    }
    Refresh();
}

// Rebuilds the text from the code points it keeps. Line breaks are dropped before counting and use
// up no room: with a limit of 3, "a", a line break and "bcd" become "abc".
void InputField::Set(const std::string& _text, bool _notify) {
    std::string cut;
    int count = 0;
    for (size_t i = 0; i < _text.size();) {
        const size_t start = i;
        const char32_t c = Next(_text, i);
        if (c == U'\n' || c == U'\r') continue;  // one line
        if (characterLimit > 0 && count >= characterLimit) break;
        cut.append(_text, start, i - start);
        ++count;
    }
    // Update calls this every focused frame, so an unchanged text must end here without a
    // notification.
    if (cut == text) return;
    text = std::move(cut);
    Refresh();
    if (_notify) onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->text = text;
        t->wrap = false;  // one line
        // A text longer than the field shows its end, where the caret is; the field clips the rest.
        if (designAlignment < 0) designAlignment = static_cast<int>(t->alignment);
        // Alignments count as row * 3 + column. A centred text (4) is in row 1 and becomes 5 while
        // it overflows: same row, right column.
        const int row = designAlignment / 3;
        const bool overflows = t->PreferredWidth() > t->Rect().GetRect().width;
        t->alignment = static_cast<TextAnchor>(overflows ? row * 3 + 2 : designAlignment);
    }
    if (Drawable* p = placeholder.Get()) p->SetEnabled(text.empty());
}

bool InputField::Accepts(char32_t _c) const {
    if (_c < 0x20 || _c == 0x7F || _c == 0xFFFD) return false;  // control characters and broken bytes
    switch (characterValidation) {
        case CharacterValidation::None:
            break;
        case CharacterValidation::Integer:
            if (_c < U'0' || _c > U'9') return false;
            break;
        case CharacterValidation::Alphanumeric:
            // Everything from 0xC0 up passes, so accented and non-Latin letters are accepted.
            if (!((_c >= U'0' && _c <= U'9') || (_c >= U'a' && _c <= U'z') || (_c >= U'A' && _c <= U'Z') ||
                  _c >= 0xC0))
                return false;
            break;
    }
    // The validator only sees characters that the built-in rules have let through.
    return !validator || validator(_c);
}

void InputField::Update() {
    if (!focused) return;
    Engine::WantNextFrame();  // the caret blinks on time
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typing and backspace are collected in a copy, so one frame gives at most one change
    // notification.
    std::string next = text;
    int count = CharacterCount(next);
    const std::string& typed = Input::TextTyped();
    for (size_t i = 0; i < typed.size();) {
        const size_t start = i;
        const char32_t c = Next(typed, i);
        if (!Accepts(c)) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        next.append(typed, start, i - start);
        ++count;
    }
    // Comes after the typed characters, so it removes the last of them when both arrive in one
    // frame.
    if (Input::GetKeyDown(KeyCode::Backspace)) PopLastCodePoint(next);
    Set(next, true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        // A copy, so a submit handler that changes the text does not alter the value being passed.
        const std::string submitted = text;
        onSubmit.Invoke(submitted);
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && !IsSelected()) Select();
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused = true;
    // Restarts the blink, so the caret shows at once.
    focusTime = Time::RealTime();
}

void InputField::OnDeselect() {
    // Makes repeated calls harmless: onEndEdit comes once for each time the field had focus.
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

// If the field is no longer the selected control, the selection is left alone and only this
// field's focus ends.
void InputField::DeactivateInputField() {
    if (IsSelected())
        PointerInput::SetSelected(nullptr);  // calls OnDeselect
    else
        OnDeselect();
}

bool InputField::CaretVisible() const {
    if (!focused) return false;
    const double t = Time::RealTime() - focusTime;
    // Visible for the first half of each 1.06 second period: 1.2 seconds after focus the remainder
    // is 0.14, so it shows.
    return std::fmod(t, 1.06) < 0.53;  // blink
}

void InputCaret::Populate(DrawList& _list) {
    InputField* f = field.Get();
    Text* t = GetComponent<Text>();
    if (!f || !t || !f->CaretVisible()) return;
    const auto lines = t->Layout();
    const float lh = t->LineHeight();
    ::Rect r = t->Rect().GetRect();
    float x = r.x, top = r.y + r.height;
    if (!lines.empty()) {
        x = lines.back().x + lines.back().width;
        top = lines.back().top;
    } else {
        // Without laid-out lines the place comes from the alignment. In the middle row of a 40
        // high rectangle with 20 high lines, top is 30 above the bottom edge and the caret covers
        // 10 to 30.
        const int col = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
        x = r.x + r.width * (static_cast<float>(col) / 2);
        top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + lh) / 2 : r.y + lh;
    }
    Vec2 corners[4];
    LocalCorners({x, top - lh, width, lh}, corners);
    Color c = f->caretColor;
    // Only the alpha of the drawable's own colour counts; the rest comes from the field.
    c.a *= color.a;
    _list.AddQuad(nullptr, {}, corners, c);
}
