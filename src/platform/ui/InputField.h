#pragma once
// A one-line text entry. Tapping it selects it; while selected it takes typed text
// (Input::TextTyped), backspace and return, and the backend keeps the on-screen keyboard (SDL text
// input) up. Return submits and lets go of the field; tapping elsewhere ends the edit too.
#include <functional>
#include <string>

#include "platform/ui/ControlBase.h"
#include "platform/ui/UIEvent.h"

class Text;

enum class CharacterValidation { None, Integer, Alphanumeric };

class InputField : public ControlBase, public PointerClickHandler {
  public:
    Ref<Text> textComponent;    // shows the text
    Ref<Drawable> placeholder;  // shown while the text is empty
    int characterLimit = 0;     // in characters (code points); 0 = no limit
    CharacterValidation characterValidation = CharacterValidation::None;
    std::function<bool(char32_t)> validator;  // when set, further filters typed characters
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    std::string initialText;  // design-time start text (builders); at run time use SetText

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;  // the edit ended (return, or selection moved away)
    UIEvent<const std::string&> onSubmit;   // return was pressed

    const std::string& GetText() const { return text; }
    // Cuts to the character limit; notifies when the text changes.
    void SetText(const std::string& _text) { Set(_text, true); }
    void SetTextWithoutNotify(const std::string& _text) { Set(_text, false); }
    bool IsFocused() const { return focused; }
    void ActivateInputField() { Select(); }
    void DeactivateInputField();

    // The selected input field, if any: the backend starts text input (on-screen keyboard) while one is.
    static InputField* Selected();
    static bool WantsTextInput() { return Selected() != nullptr; }

    // Number of characters (code points) of a UTF-8 string.
    static int CharacterCount(const std::string& _utf8);

    void OnPointerClick(const PointerEvent& _event) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Caret shown now (blinks while focused).
    bool CaretVisible() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Set(const std::string& _text, bool _notify);
    bool Accepts(char32_t _c) const;
    void Refresh();

    std::string text;
    bool focused = false;
    double focusTime = 0;
    int designAlignment = -1;  // the text component's own alignment, kept while a long text shows its end
};
