// Naming a character: the name menu and its field rules, the labels, return in the field, and names a
// player might type that the plate and the save file must survive.
#include <string>
#include <vector>

#include "content/NamePlate.h"
#include "game/gallery/MenuName.h"
#include "game/gallery/NameLabel.h"
#include "game/gallery/NameRules.h"
#include "game/gallery/TextInput.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/MenuSettings.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedAdvanceFont.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {
// Feeds text and keys into the next frame the way the SDL backend does.
struct TypingBackend : Backend {
    // Handed over whole at the next poll, so a string of many letters, or of broken bytes, arrives
    // within a single frame.
    std::string text;
    bool enter = false;
    // Both members are cleared once handed over, so setting one gives input for exactly one frame.
    // Without that, a Return would be pressed again on each later frame and the once-per-press
    // check could not hold.
    void PollInput() override {
        if (!text.empty()) Input::AddText(text);
        if (enter) Input::PressKey(KeyCode::Return);
        text.clear();
        enter = false;
    }
};

// The fixed-advance metrics with the coverage of a Latin font: no Hebrew, no Arabic, no emoji.
struct LatinFont : FixedAdvanceFont {
    // The gaps matter to the cases below: DEL (0x7F) and the C1 controls such as U+0085 fall
    // between the first two ranges, while the combining marks U+0301 and U+0308 lie inside the
    // second. Hebrew, Arabic, U+202E and the emoji fall outside all three.
    bool HasGlyph(char32_t _c) const override {
        return (_c >= 0x20 && _c < 0x7F) || (_c >= 0xA0 && _c < 0x0590) || (_c >= 0x1E00 && _c < 0x2000);
    }
};
// Measures the way a real face does on a big screen: each letter and each line rounded up to whole
// pixels, so the width and height do not shrink in proportion to the size.
struct WholePixelFont : LatinFont {
    // The extra is one unit per byte and does not depend on the font size. 24 letters W stay 24
    // units wider at half the size, so a scale worked out once as box width over text width would
    // still overflow.
    float TextWidth(std::string_view _text, float _fontSize) const override {
        return LatinFont::TextWidth(_text, _fontSize) + static_cast<float>(_text.size());
    }
    float LineHeight(float _fontSize) const override { return LatinFont::LineHeight(_fontSize) + 2; }
};
// The same with Hebrew.
struct HebrewFont : LatinFont {
    // Adds the letters U+05D0 to U+05EA and nothing else, so the direction override U+202E still
    // has no glyph here and its case can use this font.
    bool HasGlyph(char32_t _c) const override {
        return LatinFont::HasGlyph(_c) || (_c >= 0x05D0 && _c <= 0x05EA);
    }
};

// Engine and FontProvider are given the addresses of the two members below, so these live in the
// fixture and last through every frame of a test.
class NamingTest : public TestWorld {
  protected:
    TypingBackend backend;
    LatinFont latin;

    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(1080, 1920);
        Engine::SetBackend(&backend);
        FontProvider::SetCurrent(&latin);
        PointerInput::Reset();
        PointerInput::Install();
        // Features is one of the scenes where a label shows the name or the prompt, so the plates
        // of the other tests fill in without choosing a scene themselves.
        SceneData::sceneToLoad = SceneNames::Features;
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    }
    // Takes the backend and the font away before the fixture's members are destroyed, and ends the
    // base world last, in the reverse of the setup order.
    void TearDown() override {
        PointerInput::Reset();
        Engine::SetBackend(nullptr);
        FontProvider::SetCurrent(nullptr);
        GameData::CurrentCharacter.reset();
        TestWorld::TearDown();
    }

    // The label sits in a box _width wide and 100 high, with a design size of 40. The fitting
    // tests measure against these numbers, so changing them here changes what those tests prove.
    static NameLabel* NewLabel(const std::string& _name, float _width = 400) {
        BuildScope scope;
        SceneObject* o = SceneObject::Create(_name);
        o->Rect().Place({0.5f, 0.5f}, {0, 0}, {_width, 100});
        auto* t = o->AddComponent<Text>();
        t->fontSize = 40;
        return o->AddComponent<NameLabel>();
    }
    static std::string TextOf(NameLabel* _label) { return _label->GetComponent<Text>()->text; }

    // Held as Ref because several tests ask whether the menu is gone after a frame; a plain
    // pointer would still be non-null then and could not be tested.
    struct Menu {
        Ref<MenuName> menu;
        Ref<InputField> field;
        Ref<SceneObject> missing;
    };
    // Wires the parts by hand and runs no frame. The name is in the field, and the field selected,
    // after the caller's first Frames(1).
    static Menu NewMenu() {
        BuildScope scope;
        SceneObject* root = SceneObject::Create("Name Menu");
        root->Rect().Stretch();
        SceneObject* f = SceneObject::Create("Name Input", root);
        f->Rect().Place({0.5f, 0.5f}, {0, 0}, {700, 120});
        SceneObject* t = SceneObject::Create("Text", f);
        t->Rect().Stretch();
        auto* field = f->AddComponent<InputField>();
        field->textComponent = t->AddComponent<Text>();
        // Left active on purpose of the checks: the menu itself has to hide it by the end of its
        // first frame.
        SceneObject* missing = SceneObject::Create("Missing Letters", root);
        auto* menu = root->AddComponent<MenuName>();
        menu->input = field;
        menu->missingLetters = missing;
        return {menu, field, missing};
    }
    // The text goes to the selected field, so the menu must have had its first frame before this
    // is called. It is added after what the field already holds: "Ivy" and " June" give "Ivy
    // June".
    void Type(const std::string& _text) {
        backend.text = _text;
        Frames(1);
    }
};

TEST_F(NamingTest, TheMenuShowsTheNameReadyForTypingAndSavesItToEveryLabel) {
    GameData::CurrentCharacter->Name = "Ivy";
    // Neither label is passed to the menu, so both changing after SaveName shows that saving finds
    // the labels by itself.
    NameLabel* plate = NewLabel("Plate");
    NameLabel* other = NewLabel("Other");
    Menu m = NewMenu();
    Frames(1);
    EXPECT_EQ(m.field->GetText(), "Ivy");
    EXPECT_EQ(InputField::Selected(), m.field.Get()) << "the keyboard opens on it";
    Type(" June");
    m.menu->SaveName();
    EXPECT_EQ(GameData::CurrentCharacter->Name, "Ivy June");
    EXPECT_EQ(TextOf(plate), "Ivy June");
    EXPECT_EQ(TextOf(other), "Ivy June");
    EXPECT_TRUE(m.menu) << "saving does not close the menu";

    // Spaces at either end go; a blank name never replaces the one she has.
    for (const char* blank : {"", "   "}) {
        m.field->SetText(blank);
        m.menu->SaveName();
        EXPECT_EQ(GameData::CurrentCharacter->Name, "Ivy June") << "\"" << blank << "\"";
        EXPECT_EQ(TextOf(plate), "Ivy June");
    }
    m.field->SetText("  Mae  ");
    m.menu->SaveName();
    EXPECT_EQ(GameData::CurrentCharacter->Name, "Mae");
    EXPECT_EQ(TextOf(other), "Mae");

    // A girl without a name stays without one.
    GameData::CurrentCharacter->Name = "";
    m.field->SetText("  ");
    m.menu->SaveName();
    EXPECT_EQ(GameData::CurrentCharacter->Name, "");
}

// Of the two menus, the one opened first stays. Settings comes first in the first half and the
// name menu in the second, and each time the newcomer removes itself.
TEST_F(NamingTest, TheMenuStepsAsideForAnOpenSettingsMenu) {
    auto* back = SceneObject::Create("Back Key")->AddComponent<AndroidBackButton>();
    SceneObject* settings = SceneObject::Create("Settings");
    settings->AddComponent<MenuSettings>();
    Frames(1);
    GameData::CurrentCharacter->Name = "Ivy";
    Menu m = NewMenu();
    EXPECT_EQ(back->toCloseOnBack.Get(), m.menu->Owner()) << "registered when created";
    Frames(1);
    EXPECT_FALSE(m.menu) << "removed on its first frame";
    EXPECT_EQ(InputField::Selected(), nullptr);
    EXPECT_EQ(GameData::CurrentCharacter->Name, "Ivy");
    // The name menu had taken over the back key and is now gone, so this press must fall through
    // to the settings menu instead of being spent on an object that no longer exists.
    back->OnBack();
    Frames(1);
    EXPECT_FALSE(FindFirst<MenuSettings>()) << "the back key still closes the settings menu";

    // And the settings menu gives way to a name menu that is open.
    Menu open = NewMenu();
    Frames(1);
    SceneObject* late = SceneObject::Create("Settings");
    late->AddComponent<MenuSettings>();
    Frames(1);
    EXPECT_TRUE(open.menu);
    EXPECT_FALSE(FindFirst<MenuSettings>());
}

TEST_F(NamingTest, LabelsShowTheNameOrThePromptOnlyInTheEditingScenes) {
    struct Case {
        const char* scene;
        const char* name;
        const char* shown;
    };
    // The last three scenes leave the text alone whether or not there is a name: "Lou" is set in
    // two of them and still does not appear.
    for (const Case& c : std::vector<Case>{{SceneNames::Features, "", NameLabel::Prompt},
                                           {SceneNames::Makeup, "Lou", "Lou"},
                                           {SceneNames::Dressup, "", NameLabel::Prompt},
                                           {SceneNames::LevelSelect, "Lou", "design text"},
                                           {SceneNames::PhotoRoom, "", "design text"},
                                           {SceneNames::CarouselDemo, "Lou", "design text"}}) {
        SceneData::sceneToLoad = c.scene;
        GameData::CurrentCharacter->Name = c.name;
        NameLabel* label = NewLabel("Label");
        // Written after the label was built, so the name or prompt expected below has to be put
        // there during the next frame, not at creation.
        label->GetComponent<Text>()->text = "design text";
        Frames(1);
        EXPECT_EQ(TextOf(label), c.shown) << c.scene;
        SceneObject::Destroy(label->Owner());
    }
}

TEST_F(NamingTest, ReturnRunsTheBoundHandlerAndNothingWithoutOne) {
    SceneObject* o = nullptr;
    TextInput* unbound = nullptr;
    int pressed = 0;
    {
        BuildScope scope;
        o = SceneObject::Create("Field");
        o->AddComponent<InputField>();
        unbound = o->AddComponent<TextInput>();
        SceneObject* o2 = SceneObject::Create("Field 2");
        o2->AddComponent<InputField>();
        auto* bound = o2->AddComponent<TextInput>();
        bound->OnPressEnter.AddPersistentListener([&] { ++pressed; });
    }
    // Nobody assigned this: the component found the InputField on its own object.
    EXPECT_EQ(unbound->input.Get(), o->GetComponent<InputField>());
    Frames(1);
    // Neither field is selected by the test, and the one press reaches both components. The
    // unbound one has no listener and must get through it without harm.
    backend.enter = true;
    Frames(1);
    EXPECT_EQ(pressed, 1);
    Frames(1);
    EXPECT_EQ(pressed, 1) << "once per press";
}

TEST_F(NamingTest, TheFieldKeepsWhatTheFontDrawsAndTheFileKeepsTheName) {
    HebrewFont hebrew;
    struct Case {
        const char* what;
        std::string typed;
        // What the field holds after typing, before the spaces at the ends are trimmed: "Mia "
        // here is saved as "Mia".
        std::string stored;
        const FontProvider* font;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x7f"
    // followed directly by "e" would be read as one escape. The long name has 33 letters and is
    // cut after 24, in the middle of its last word. In the broken bytes, 0xFF and 0xFE cannot
    // occur in UTF-8 and the final 0xC3 lacks its second byte.
    const std::vector<Case> cases{
        {"plain", "Mia Rose", "Mia Rose", &latin},
        {"long", "Maximiliana Anastasia Bartholomew", "Maximiliana Anastasia Ba", &latin},
        {"control characters and line breaks",
         "An\x07n\na\r\tB\x7f"
         "e\xc2\x85"
         "l",
         "AnnaBel", &latin},
        {"markup and quotes", "<b>\"Jo\" & 'Al'</b>", "<b>\"Jo\" & 'Al'</b>", &latin},
        {"accents", "Zoë Ærøskøbing", "Zoë Ærøskøbing", &latin},
        {"combining marks", "Zoe\xcc\x88 Rene\xcc\x81", "Zoe\xcc\x88 Rene\xcc\x81", &latin},
        {"right to left, font without it", "\xd7\xa9\xd7\xa8\xd7\x94 Sara", " Sara", &latin},
        {"right to left, font with it", "\xd7\xa9\xd7\xa8\xd7\x94 Sara", "\xd7\xa9\xd7\xa8\xd7\x94 Sara",
         &hebrew},
        {"direction override",
         "\xe2\x80\xae"
         "Ana",
         "Ana", &hebrew},
        {"emoji", "Mia \xf0\x9f\x98\x80\xe2\x9c\xa8", "Mia ", &latin},
        {"broken bytes",
         "Li\xff\xfe"
         "a\xc3",
         "Lia", &latin},
    };
    for (const Case& c : cases) {
        // Set before the menu is built, so that the opening name and the typed text are judged by
        // the same font.
        FontProvider::SetCurrent(c.font);
        GameData::CurrentCharacter->Name.clear();
        Menu m = NewMenu();
        Frames(1);
        EXPECT_FALSE(m.missing->ActiveSelf());
        Type(c.typed);
        EXPECT_EQ(m.field->GetText(), c.stored) << c.what << ": the field shows what will be stored";
        // Letters no font here draws are not dropped without a word; marks nobody sees are.
        const bool told =
            std::string(c.what) == "right to left, font without it" || std::string(c.what) == "emoji";
        // Cutting the long name to its limit does not raise the notice either.
        EXPECT_EQ(m.missing->ActiveSelf(), told) << c.what;
        m.menu->SaveName();
        // Kept without the spaces at either end that the letters dropped leave behind.
        const size_t first = c.stored.find_first_not_of(' ');
        // For " Sara" first is 1 and the last letter is at 4, so 4 characters are kept. Each case
        // needs at least one character that is not a space; otherwise first is npos and substr
        // throws.
        const std::string kept = c.stored.substr(first, c.stored.find_last_not_of(' ') - first + 1);
        EXPECT_EQ(GameData::CurrentCharacter->Name, kept) << c.what;
        SceneObject::Destroy(m.menu->Owner());
        Frames(1);

        SaveCharacters list;
        // A copy goes into the list, and the name is compared after writing and reading XML. The
        // markup case depends on this, since its angle brackets, ampersand and quotes have meaning
        // in XML.
        list.BaseCharacters.push_back(std::make_shared<SaveCharacter>(*GameData::CurrentCharacter));
        auto back = SaveCharacters::FromXml(list.ToXml(), "test");
        ASSERT_EQ(back->BaseCharacters.size(), 1u);
        EXPECT_EQ(back->BaseCharacters[0]->Name, kept) << c.what << ": round trip";
    }
}

TEST_F(NamingTest, AStoredNameTheFontCannotShowOpensWithoutThoseCharacters) {
    // Put straight into the character, as a loaded file would, so it has not passed through the
    // field's rules. The Arabic letters and the line break go, and the space before them stays.
    GameData::CurrentCharacter->Name = "Nadia \xd9\x86\xd8\xa7\xd8\xaf\xd9\x8a\xd8\xa9\nX";
    Menu m = NewMenu();
    Frames(1);
    EXPECT_EQ(m.field->GetText(), "Nadia X");
    EXPECT_EQ(NameRules::Clean(std::string(40, 'a')).size(), 24u);
}

TEST_F(NamingTest, ALongNameShrinksToItsLabel) {
    NameLabel* label = NewLabel("Plate", 400);
    Frames(1);
    Text* t = label->GetComponent<Text>();
    label->SetName("Ana");
    EXPECT_FLOAT_EQ(t->fontSize, 40) << "a short name keeps the design size";
    label->SetName(std::string(24, 'W'));
    EXPECT_LE(t->PreferredWidth(), 400.5f);
    EXPECT_LT(t->fontSize, 40);
    // The size has to be worked out from the design size each time; starting from the current,
    // already reduced size would leave short names small.
    label->SetName("Bo");
    EXPECT_FLOAT_EQ(t->fontSize, 40) << "and grows back";
    label->SetName(std::string(200, 'x'));  // no name the field lets through, but one a file may hold
    EXPECT_LE(t->PreferredWidth(), 400.5f);
    EXPECT_EQ(t->text.substr(0, 3), "xxx");
    // The ellipsis takes three bytes in UTF-8, so the last three bytes are the whole character.
    EXPECT_EQ(t->text.substr(t->text.size() - 3), "\u2026") << "cut with an ellipsis";
}

TEST_F(NamingTest, EveryNameTheMenuTakesFitsItsPlateWholeOnTwoLinesWhenOneWouldBeTooSmall) {
    struct Case {
        std::string name;
        std::string firstLine;  // empty: one line
    };
    // A name without spaces is split in the middle, 12 and 12. One with spaces breaks at the space
    // that leaves the lines most even: after "Anastasia" the longer line has 14 letters, after
    // "Maximiliana" it would have 21.
    const Case cases[] = {
        {std::string(NameRules::MaxLength, 'W'), std::string(NameRules::MaxLength / 2, 'W')},
        {"Anastasia Maximiliana Bo", "Anastasia"},
        {"Zoë", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameLabel* label = NewLabel("Plate", 200);
        Frames(1);
        Text* t = label->GetComponent<Text>();
        label->SetName(c.name);
        EXPECT_EQ(t->text.find("\u2026"), std::string::npos) << "never cut: " << t->text;
        EXPECT_LE(t->PreferredWidth(), 200.5f);
        EXPECT_LE(t->PreferredHeight(), 100.5f);
        EXPECT_GE(t->fontSize, 40 * NameLabel::SmallestTwoLineScale);
        if (c.firstLine.empty()) {
            EXPECT_EQ(t->text, c.name);
        } else {
            // If the text had no line break, find would return npos and substr the whole text,
            // which differs from the first line, so this also proves that there are two lines.
            EXPECT_EQ(t->text.substr(0, t->text.find('\n')), c.firstLine) << t->text;
        }
        SceneObject::Destroy(label->Owner());
        Frames(1);
    }
}

// The editing scene's plate: the prompt and the longest names fit whole however the face measures.
TEST_F(NamingTest, ThePromptAndLongNamesFitAPlateWhoseFontDoesNotScaleInProportion) {
    WholePixelFont font;
    FontProvider::SetCurrent(&font);
    for (const std::string& name : {std::string(NameLabel::Prompt), std::string(NameRules::MaxLength, 'W'),
                                    std::string("Anastasia Maximiliana Bo")}) {
        SCOPED_TRACE(name);
        BuildScope scope;
        SceneObject* o = SceneObject::Create("Plate");
        // A smaller height than NewLabel gives, with a larger design size, so two lines must
        // shrink to fit the height as well as the width.
        o->Rect().Place({0.5f, 0.5f}, {0, 0}, {392, 86});
        auto* t = o->AddComponent<Text>();
        t->fontSize = 48;
        NameLabel* label = o->AddComponent<NameLabel>();
        Frames(1);
        label->SetName(name);
        EXPECT_EQ(t->text.find("\u2026"), std::string::npos) << "cut: " << t->text;
        EXPECT_LE(t->PreferredWidth(), 392.5f);
        EXPECT_LE(t->PreferredHeight(), 86.5f);
        SceneObject::Destroy(o);
        Frames(1);
    }
    // The provider still points at the local font, which ends with this test body, so the
    // fixture's font is put back first.
    FontProvider::SetCurrent(&latin);
}

TEST_F(NamingTest, ThePlateOpensTheMenuAndOkStoresTheNameAndClosesIt) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->Rect().Stretch();
    NamePlate::AddTo(root);
    Frames(1);
    SceneObject* plate = root->FindChild("Name Plate");
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->FindChild("Name")->GetComponent<Text>()->text, NameLabel::Prompt);
    // Runs the button's handler directly, without a pointer tap. The frame after it lets the new
    // menu select its field, which Type depends on.
    plate->GetComponent<Button>()->Invoke();
    Frames(1);
    SceneObject* menu = root->FindChild("Name Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(root->Child(root->ChildCount() - 1), menu) << "drawn on top";
    Type("Nell");
    backend.enter = true;  // return confirms as OK does
    // The first frame delivers Return, and the second lets the closed menu leave the tree before
    // it is looked for.
    Frames(2);
    EXPECT_EQ(GameData::CurrentCharacter->Name, "Nell");
    EXPECT_EQ(plate->FindChild("Name")->GetComponent<Text>()->text, "Nell");
    EXPECT_FALSE(root->FindChild("Name Menu"));
}
}  // namespace
