// Input fields: selection by touch, typing from the backend's text input, character limit,
// backspace, return, end of edit, placeholder.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
// Feeds text and keys into a frame the way the SDL backend does (Input is cleared at frame start).
struct TypingBackend : Backend {
    std::string text;
    std::vector<KeyCode> keys;
    void PollInput() override {
        if (!text.empty()) Input::AddText(text);
        for (KeyCode k : keys) Input::PressKey(k);
        text.clear();
        keys.clear();
    }
};

class InputFieldTest : public UiWorld {
  protected:
    TypingBackend backend;
    InputField* field = nullptr;
    Text* label = nullptr;
    Image* placeholder = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        UiWorld::SetUp();
        Engine::SetBackend(&backend);
        BuildScope scope;
        SceneObject* o = SceneObject::Create("name");
        o->Rect().Place({0, 0}, {100, 100}, {600, 100}, {0, 0});
        o->AddComponent<Image>();
        SceneObject* t = SceneObject::Create("text", o);
        t->Rect().Stretch(10, 0, 10, 0);
        label = t->AddComponent<Text>();
        label->takesTouches = false;
        SceneObject* p = SceneObject::Create("placeholder", o);
        p->Rect().Stretch();
        placeholder = p->AddComponent<Image>();
        placeholder->takesTouches = false;
        field = o->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->characterLimit = 6;
        field->onValueChanged.AddListener([this](const std::string& _s) { log.push_back("change:" + _s); });
        field->onSubmit.AddListener([this](const std::string& _s) { log.push_back("submit:" + _s); });
        field->onEndEdit.AddListener([this](const std::string& _s) { log.push_back("end:" + _s); });
    }
    void TearDown() override {
        Engine::SetBackend(nullptr);
        UiWorld::TearDown();
    }
    void Type(const std::string& _text) {
        backend.text = _text;
        Frames(1);
    }
    void Key(KeyCode _key) {
        backend.keys.push_back(_key);
        Frames(1);
    }
};
}  // namespace

TEST_F(InputFieldTest, TypingIntoTheSelectedFieldUpToTheLimit) {
    Frames(1);
    Type("ignored");  // not selected yet
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->Enabled());
    EXPECT_FALSE(InputField::WantsTextInput());

    Tap({300, 150});
    EXPECT_EQ(InputField::Selected(), field);
    EXPECT_TRUE(InputField::WantsTextInput());
    Type("An");
    Type("na\n\t");  // control characters are dropped
    EXPECT_EQ(field->GetText(), "Anna");
    EXPECT_EQ(label->text, "Anna");
    EXPECT_FALSE(placeholder->Enabled());
    Type("b\xC3\xA9lla");  // "bélla": é is one character; the limit of 6 cuts after "bé"
    EXPECT_EQ(field->GetText(), "Annab\xC3\xA9");
    EXPECT_EQ(InputField::CharacterCount(field->GetText()), 6);
    Key(KeyCode::Backspace);  // removes the whole two-byte character
    EXPECT_EQ(field->GetText(), "Annab");
    Key(KeyCode::Return);
    EXPECT_EQ(InputField::Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"change:An", "change:Anna", "change:Annab\xC3\xA9",
                                             "change:Annab", "submit:Annab", "end:Annab"}));
    Type("zz");
    EXPECT_EQ(field->GetText(), "Annab");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEditAndSetTextRespectsTheLimit) {
    Frames(1);
    Tap({300, 150});
    Type("Mo");
    Tap({800, 900});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log.back(), "end:Mo");
    log.clear();
    field->SetText("Abcdefghij");
    EXPECT_EQ(field->GetText(), "Abcdef");
    field->SetTextWithoutNotify("");
    EXPECT_EQ(log, (std::vector<std::string>{"change:Abcdef"}));
    EXPECT_TRUE(placeholder->Enabled());

    // Digits only; a non-interactable field cannot be selected.
    field->characterValidation = CharacterValidation::Integer;
    Tap({300, 150});
    Type("a1b2");
    EXPECT_EQ(field->GetText(), "12");
    Tap({800, 900});
    field->SetInteractable(false);
    Tap({300, 150});
    EXPECT_EQ(InputField::Selected(), nullptr);
}

TEST_F(InputFieldTest, CaretBlinksAfterTheTextAndALongTextShowsItsEnd) {
    auto caretQuads = [&] {
        DrawList list;
        UI::BuildDrawList(list);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawKind::Quad && c.color == field->caretColor) out.push_back(c);
        return out;
    };
    Frames(1);
    EXPECT_TRUE(caretQuads().empty());
    Tap({300, 150});
    Type("Mo");
    auto caret = caretQuads();
    ASSERT_EQ(caret.size(), 1u);
    // The text starts at x 110; two characters of size 40 are 40 px; the line box is 50 high.
    EXPECT_NEAR(caret[0].corners[0].x, 150, 1e-3);
    EXPECT_NEAR(caret[0].corners[0].y, 150, 1e-3);
    EXPECT_NEAR(caret[0].corners[2].y, 200, 1e-3);
    RunSeconds(0.6f);  // blinked off
    EXPECT_TRUE(caretQuads().empty());
    RunSeconds(0.5f);
    EXPECT_EQ(caretQuads().size(), 1u);

    // 40 characters (800 px) in a 580 px wide text: aligned right so the end shows, clipped by the field.
    field->characterLimit = 0;
    field->SetText(std::string(40, 'x'));
    EXPECT_EQ(label->alignment, TextAnchor::UpperRight);
    EXPECT_NE(field->Owner()->GetComponent<RectMask>(), nullptr);
    field->SetText("short");
    EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
}
