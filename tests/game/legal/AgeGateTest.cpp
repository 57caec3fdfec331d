// The age gate: the age rule, the dropdowns and their messages, the stored answer; the privacy panel
// that follows it; and the link taps in the policy text.
#include <filesystem>

#include "game/legal/LegalWorld.h"
#include "game/legal/MenuPrivacyPolicy.h"
#include "game/legal/TextHyperlink.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/ButtonPanel.h"
#include "platform/ui/PointerEvents.h"

namespace {
class AgeGateTest : public LegalWorld {};

TEST_F(AgeGateTest, AgeInWholeYears) {
    const struct {
        DateTime birth, today;
        int age;
    } cases[] = {
        {Date(2012, 6, 15), Date(2025, 6, 15), 13},  // the birthday itself counts
        {Date(2012, 6, 16), Date(2025, 6, 15), 12},
        {Date(2012, 2, 29), Date(2025, 2, 28), 13},  // 29 February falls on 28 February in a common year
        {Date(2012, 2, 29), Date(2024, 2, 28), 11},  // ...but not in a leap year
        {Date(2012, 12, 31), Date(2025, 1, 1), 12},
        {Date(2025, 6, 20), Date(2025, 6, 15), -1},  // a birth date still to come
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeData::AgeOn(c.birth, c.today), c.age)
            << Clock::Format(c.birth, "yyyy-MM-dd") << " on " << Clock::Format(c.today, "yyyy-MM-dd");
}

TEST_F(AgeGateTest, OkStoresTheAgeAndRemovesTheGate) {
    const struct {
        int year, month, day, age;
        bool underage;
    } cases[] = {{2012, 6, 15, 13, false}, {2012, 6, 16, 12, true}, {2025, 6, 20, -1, true}};
    for (const auto& c : cases) {
        ForgetPreferences();
        Gate g = MakeGate();
        Frames(1);
        ASSERT_TRUE(g.panel->ActiveSelf());
        EXPECT_TRUE(AgeData::IsActive);
        g.year->SetValue(YearOption(c.year));
        g.month->SetValue(c.month);
        g.day->SetValue(c.day);
        g.gate->OnPressOk();
        EXPECT_EQ(AgeData::Age, c.age);
        EXPECT_EQ(AgeData::IsUnderage, c.underage);
        EXPECT_FALSE(AgeData::IsActive);
        Frames(1);
        EXPECT_FALSE(g.gate);
        // Written to disk at once, not only kept in memory.
        PreferenceStore::Reset();
        EXPECT_EQ(PreferenceStore::GetInt(AgeData::AgeKey, 99), c.age)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(AgeGateTest, DropdownsHoldAHundredYearsTheMonthsAndTheDaysOfTheChosenMonth) {
    Gate g = MakeGate();
    Frames(1);
    ASSERT_EQ(g.year->options.size(), 101u);
    EXPECT_EQ(g.year->options[1], "2025");
    EXPECT_EQ(g.year->options[100], "1926");
    ASSERT_EQ(g.month->options.size(), 13u);
    EXPECT_EQ(g.month->options[0], "Month");
    EXPECT_EQ(g.day->options.size(), 31u);  // June of today before anything is chosen

    g.year->SetValue(YearOption(2024));
    g.month->SetValue(2);
    EXPECT_EQ(g.day->options.size(), 30u);  // 29 February in a leap year
    g.day->SetValue(29);
    g.year->SetValue(YearOption(2023));
    EXPECT_EQ(g.day->Value(), 0);  // the day goes back to its placeholder
    EXPECT_EQ(g.day->options.size(), 29u);
    EXPECT_EQ(g.day->options.back(), "28");
    EXPECT_EQ(g.day->options[0], "Day");

    // A day the new month or year still has stays chosen.
    g.day->SetValue(15);
    g.month->SetValue(4);
    EXPECT_EQ(g.day->Value(), 15);
    EXPECT_EQ(g.day->options.size(), 31u);
    g.day->SetValue(30);
    g.year->SetValue(YearOption(2024));
    EXPECT_EQ(g.day->Value(), 30);
    g.month->SetValue(2);
    EXPECT_EQ(g.day->Value(), 0) << "30 February does not exist";
}

TEST_F(AgeGateTest, IncompleteDatesSayWhatIsMissingAndStoreNothing) {
    EXPECT_EQ(AgeData::IncorrectMessage(true, true, true), "Select a year, month and day");
    const struct {
        bool year, month, day;  // chosen
        const char* message;
    } cases[] = {{false, false, false, "Select a year, month and day"},
                 {false, false, true, "Select a year and month"},
                 {false, true, false, "Select a year and day"},
                 {false, true, true, "Select a year"},
                 {true, false, false, "Select a month and day"},
                 {true, false, true, "Select a month"},
                 {true, true, false, "Select a day"}};
    for (const auto& c : cases) {
        Gate g = MakeGate();
        Frames(1);
        if (c.year) g.year->SetValue(3);
        if (c.month) g.month->SetValue(4);
        if (c.day) g.day->SetValue(5);
        g.gate->OnPressOk();
        EXPECT_EQ(g.message->text, c.message);
        EXPECT_FALSE(g.panel->ActiveSelf());
        EXPECT_TRUE(g.incorrect->ActiveSelf());
        EXPECT_FALSE(PreferenceStore::HasKey(AgeData::AgeKey));
        EXPECT_TRUE(AgeData::IsActive);
        // The choices made so far stay.
        EXPECT_EQ(g.year->Value(), c.year ? 3 : 0);
        EXPECT_EQ(g.day->Value(), c.day ? 5 : 0);
        SceneObject::Destroy(g.gate->Owner());
        Frames(1);
    }
}

TEST_F(AgeGateTest, CancelCountsAsUnderTheLimitForGood) {
    Gate g = MakeGate();
    Frames(1);
    g.gate->OnPressCancel();
    EXPECT_TRUE(AgeData::IsUnderage);
    Frames(1);
    EXPECT_FALSE(g.gate);
    PreferenceStore::Reset();
    EXPECT_EQ(PreferenceStore::GetInt(AgeData::AgeKey, 99), 0);

    // The next start asks no more.
    AgeData::IsUnderage = false;
    Gate again = MakeGate();
    Frames(1);
    EXPECT_FALSE(again.gate);
    EXPECT_TRUE(AgeData::IsUnderage);
}

TEST_F(AgeGateTest, AStoredAgeSkipsTheGateAndPicksThePolicyText) {
    PreferenceStore::SetInt(AgeData::AgeKey, 12);
    Gate g = MakeGate();
    Frames(1);
    EXPECT_FALSE(g.gate);
    EXPECT_FALSE(g.panel);
    EXPECT_FALSE(AgeData::IsActive);
    EXPECT_EQ(AgeData::Age, 12);
    EXPECT_TRUE(AgeData::IsUnderage);

    auto makePolicy = [] {
        BuildScope scope;
        SceneObject* root = SceneObject::Create("Privacy Policy");
        auto* menu = root->AddComponent<MenuPrivacyPolicy>();
        menu->privacyText = SceneObject::Create("Text", root)->AddComponent<Text>();
        return menu;
    };
    MenuPrivacyPolicy* policy = makePolicy();
    EXPECT_EQ(policy->privacyText->text, "For you: <link=\"https://kids.example\">ask</link>");

    // Read again each time the panel is shown.
    AgeData::IsUnderage = false;
    policy->Owner()->SetActive(false);
    policy->Owner()->SetActive(true);
    EXPECT_EQ(policy->privacyText->text, "For grown-ups");

    // A missing text leaves the label as it was.
    std::filesystem::remove(dir / "assets" / "Privacy Policy" / "Overage.txt");
    MenuPrivacyPolicy* other = makePolicy();
    other->privacyText->text = "kept";
    other->Owner()->SetActive(false);
    other->Owner()->SetActive(true);
    EXPECT_EQ(other->privacyText->text, "kept");
}

TEST_F(AgeGateTest, PolicyRegistersForTheBackKeyAndCanLoseItsReturn) {
    auto* back = SceneObject::Create("Back Key")->AddComponent<AndroidBackButton>();
    SceneObject* root = nullptr;
    SceneObject* ret = nullptr;
    MenuPrivacyPolicy* menu = nullptr;
    {
        BuildScope scope;
        root = SceneObject::Create("Privacy Policy");
        ret = SceneObject::Create("Return", root);
        ret->AddComponent<Button>();
        auto* reopen = ret->AddComponent<ButtonPanel>();
        menu = root->AddComponent<MenuPrivacyPolicy>();
        menu->closeButton = reopen;
    }
    EXPECT_EQ(back->toCloseOnBack.Get(), root);

    menu->RemoveReturn();
    Frames(1);
    EXPECT_EQ(ret->GetComponent<ButtonPanel>(), nullptr);
    EXPECT_NE(ret->GetComponent<Button>(), nullptr);  // the button stays
}

TEST_F(AgeGateTest, ALinkOpensOnlyWhenThePressBeganOnIt) {
    SceneObject* o = SceneObject::Create("Policy Text");
    o->Rect().Place({0, 0}, {0, 0}, {900, 300}, {0, 0});
    Text* text = o->AddComponent<Text>();
    text->text =
        "Tap <link=\"https://example.org/policy\">here</link> or <link=\"file:///etc/passwd\">there</link>";
    auto* hyperlink = o->AddComponent<TextHyperlink>();
    Frames(1);
    // Points on the two links and beside them, found by the label's own hit test.
    Vec2 onLink, onBad, off;
    bool foundLink = false, foundBad = false, foundOff = false;
    for (float y = 299; y > 0; y -= 4)
        for (float x = 1; x < 900; x += 4) {
            const std::string t = text->FindLinkAt({x, y});
            if (t == "https://example.org/policy" && !foundLink) onLink = {x, y}, foundLink = true;
            if (t == "file:///etc/passwd" && !foundBad) onBad = {x, y}, foundBad = true;
            if (t.empty() && !foundOff) off = {x, y}, foundOff = true;
        }
    ASSERT_TRUE(foundLink && foundBad && foundOff);

    auto tap = [&](Vec2 _press, Vec2 _release) {
        PointerEvent e;
        e.pressPosition = _press;
        e.position = _release;
        hyperlink->OnPointerClick(e);
    };
    tap(off, onLink);  // ended on the link, began beside it
    EXPECT_TRUE(opened.empty());
    tap(onLink, off);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/policy"});
    tap(onBad, onBad);  // not a link the system may open
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(LogContains("Ignored the link \"file:///etc/passwd\""));
    EXPECT_FALSE(LogContains("Refused to open"));  // never asked for

    // Through pointer input: one tap, one opening.
    opened.clear();
    Tap(onLink);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/policy"});
}
}  // namespace
