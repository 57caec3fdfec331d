// The rate counters, the store buttons and the grown-up check in front of every link for a player
// under the age limit.
#include <filesystem>
#include <limits>
#include <set>

#include "game/legal/ButtonMoreApps.h"
#include "game/legal/ButtonMulti.h"
#include "game/legal/ButtonRateApp.h"
#include "game/legal/LegalWorld.h"
#include "game/legal/RateGameTools.h"
#include "game/legal/StoreLinks.h"
#include "game/state/SaveSettings.h"
#include "platform/services/PreferenceStore.h"

namespace {
class LinksTest : public LegalWorld {
  protected:
    std::filesystem::path SettingsFile() const { return dir / "data" / SaveSettings::DefaultFilename; }
    // The allowance as it stands in settings.xml, or -1 when nothing was written.
    int WrittenReminders() const {
        if (!std::filesystem::exists(SettingsFile())) return -1;
        return SaveSettings::LoadFrom(SettingsFile().string())->RateReminders;
    }
    RateGameTools* Tools() {
        BuildScope scope;
        return SceneObject::Create("Rate Prompt")->AddComponent<RateGameTools>();
    }
};

TEST_F(LinksTest, CountdownComesBackAfterFiveLevelsWhenScheduled) {
    RateGameTools* tools = Tools();
    GameData::RateReminderCooldown = 0;
    tools->ScheduleNextRateReminder();
    EXPECT_EQ(GameData::RateReminderCooldown, 5);
}

TEST_F(LinksTest, AllowanceIsSavedOnEveryChangeAndOnlyThen) {
    RateGameTools* tools = Tools();
    GameData::Settings = SaveSettings::DefaultSettings();
    ASSERT_EQ(GameData::Settings->RateReminders, 2);

    tools->RemoveOneRateReminder();
    EXPECT_EQ(WrittenReminders(), 1);
    std::filesystem::remove(SettingsFile());
    tools->RemoveOneRateReminder();
    EXPECT_EQ(WrittenReminders(), 0);
    std::filesystem::remove(SettingsFile());
    tools->RemoveOneRateReminder();  // nothing left: nothing written
    tools->RemoveAllRateReminder();
    EXPECT_EQ(WrittenReminders(), -1);
    EXPECT_EQ(GameData::Settings->RateReminders, 0);

    GameData::Settings->RateReminders = 2;
    tools->RemoveAllRateReminder();
    EXPECT_EQ(WrittenReminders(), 0);

    // Without settings loaded nothing happens, and nothing breaks.
    GameData::Settings.reset();
    std::filesystem::remove(SettingsFile());
    tools->RemoveOneRateReminder();
    EXPECT_EQ(WrittenReminders(), -1);
}

TEST_F(LinksTest, StoreButtonsOpenTheBuildsLinksForGrownUps) {
    SceneObject* o = SceneObject::Create("Rate");
    Button* button = o->AddComponent<Button>();
    auto* rate = o->AddComponent<ButtonRateApp>();
    int done = 0;
    rate->onOpened.AddListener([&] { ++done; });
    auto* more = SceneObject::Create("More Games")->AddComponent<ButtonMoreApps>();
    auto* multi = SceneObject::Create("Tool")->AddComponent<ButtonMulti>();
    button->Invoke();  // no audio manager: opens silently
    more->OpenMoreApps();
    multi->OpenMoreApps();
    EXPECT_EQ(opened, (std::vector<std::string>{StoreLinks::GameStorePage, StoreLinks::DeveloperPage,
                                                StoreLinks::DeveloperPageSecond}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(std::string(StoreLinks::GameStorePage).rfind("https://", 0), 0u);
}

TEST_F(LinksTest, QuestionsAreSumsInWords) {
    EXPECT_EQ(GrownUpCheck::NumberInWords(7), "seven");
    EXPECT_EQ(GrownUpCheck::NumberInWords(13), "thirteen");
    EXPECT_EQ(GrownUpCheck::NumberInWords(40), "forty");
    EXPECT_EQ(GrownUpCheck::NumberInWords(23), "twenty-three");
    std::set<std::string> questions;
    std::set<int> answers;
    for (int i = 0; i < 60; ++i) {
        const GrownUpCheck::Question q = GrownUpCheck::Draw();
        questions.insert(q.text);
        answers.insert(q.answer);
        // "What is A plus B?" with A and B in words; the answer is their sum.
        int a = -1, b = -1;
        for (int n = 0; n < 100; ++n) {
            if (q.text.find("is " + GrownUpCheck::NumberInWords(n) + " plus") != std::string::npos) a = n;
            if (q.text.find("plus " + GrownUpCheck::NumberInWords(n) + "?") != std::string::npos) b = n;
        }
        ASSERT_GE(a, 0) << q.text;
        ASSERT_GE(b, 0) << q.text;
        EXPECT_EQ(q.answer, a + b) << q.text;
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
    }
    EXPECT_GT(questions.size(), 40u);  // newly drawn each time
    EXPECT_GT(answers.size(), 25u);    // too many to guess among
}

TEST_F(LinksTest, UnderTheLimitOnlyTheTypedRightAnswerOpensTheLinkOnce) {
    UseCheck();
    AgeData::IsUnderage = true;
    SceneObject* screen = SceneObject::Create("Screen");
    int done = 0;
    ExternalLink::Open("https://store.example/game", screen, [&] { ++done; });
    GrownUpCheck* check = ShownCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Owner()->Parent(), screen);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(check->questionText->text, check->Current().text);
    // Typing shows on the check; delete takes the last digit off; at most three digits.
    for (int key : {9, 8, 7, 6}) Press(check->digitButtons[static_cast<size_t>(key)]);
    EXPECT_EQ(check->typedText->text, "987");
    for (int i = 0; i < 4; ++i) Press(check->deleteButton);
    EXPECT_EQ(check->typedText->text, "");
    Press(check->okButton);  // nothing typed: nothing happens
    EXPECT_EQ(ShownCheck(), check);
    Answer(check, check->Current().answer);
    Press(check->okButton);  // a second tap before it is gone
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/game"});
    EXPECT_EQ(done, 1);
    Frames(1);
    EXPECT_EQ(ShownCheck(), nullptr);

    // Closing the check opens nothing.
    ExternalLink::Open("https://store.example/other", screen, [&] { ++done; });
    ASSERT_NE(ShownCheck(), nullptr);
    Press(ShownCheck()->closeButton);
    Frames(1);
    EXPECT_EQ(ShownCheck(), nullptr);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(done, 1);

    // Without a check to show, a child's link stays closed.
    ExternalLink::SetCheckTemplate({});
    ExternalLink::Open("https://store.example/game", screen);
    EXPECT_EQ(opened.size(), 1u);

    // At or over the limit the link opens straight away.
    AgeData::IsUnderage = false;
    ExternalLink::Open("https://store.example/game", screen);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(ShownCheck(), nullptr);

    // Before this process knows the answer, the stored one decides, and none at all counts as a child.
    AgeData::IsKnown = false;
    const struct {
        int stored;  // -100: nothing stored
        bool check;
    } unknown[] = {{-100, true}, {12, true}, {13, false}, {40, false}};
    for (const auto& u : unknown) {
        if (u.stored == -100)
            ForgetPreferences();
        else
            PreferenceStore::SetInt(AgeData::AgeKey, u.stored);
        EXPECT_EQ(AgeData::NeedsGrownUp(), u.check) << u.stored;
    }
}
TEST_F(LinksTest, AWrongAnswerBringsANewQuestionAndThreeCloseTheCheckForAMinute) {
    UseCheck();
    AgeData::IsUnderage = true;
    SceneObject* screen = SceneObject::Create("Screen");
    ExternalLink::Open("https://store.example/game", screen);
    GrownUpCheck* check = ShownCheck();
    ASSERT_NE(check, nullptr);
    for (int wrong = 1; wrong <= GrownUpCheck::TriesBeforeLock; ++wrong) {
        const GrownUpCheck::Question before = check->Current();
        Answer(check, before.answer + 1);
        EXPECT_EQ(ShownCheck(), check);  // still up
        EXPECT_EQ(check->typedText->text, "");
        if (wrong < GrownUpCheck::TriesBeforeLock) {
            EXPECT_NE(check->Current().text, before.text) << "a wrong answer brings a new question";
            EXPECT_FALSE(check->messageText->text.empty());
        }
    }
    EXPECT_TRUE(GrownUpCheck::Locked());
    EXPECT_TRUE(check->questionText->text.empty());
    EXPECT_NE(check->messageText->text.find("minute"), std::string::npos);
    EXPECT_FALSE(check->okButton->Interactable());
    // Locked, even the right answer opens nothing, and closing and opening the check again doesn't help.
    Answer(check, check->Current().answer);
    Press(check->closeButton);
    Frames(1);
    ExternalLink::Open("https://store.example/game", screen);
    check = ShownCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->questionText->text.empty());
    Answer(check, check->Current().answer);
    EXPECT_TRUE(opened.empty());

    // After the minute the pad comes back with a new question, and the right answer opens the link.
    RunSeconds(static_cast<float>(GrownUpCheck::LockSeconds) + 0.1f);
    EXPECT_FALSE(GrownUpCheck::Locked());
    EXPECT_TRUE(check->okButton->Interactable());
    EXPECT_EQ(check->questionText->text, check->Current().text);
    Answer(check, check->Current().answer);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/game"});
}
TEST_F(LinksTest, TheLockAndTheWrongAnswersOutliveARestartButNotAChangedClock) {
    UseCheck();
    AgeData::IsUnderage = true;
    SceneObject* screen = SceneObject::Create("Screen");
    auto restart = [] {  // what a new start remembers: the preferences file only
        PreferenceStore::Reset();
        GrownUpCheck::ResetLock();
    };
    ExternalLink::Open("https://store.example/game", screen);
    GrownUpCheck* check = ShownCheck();
    ASSERT_NE(check, nullptr);
    Answer(check, check->Current().answer + 1);
    Answer(check, check->Current().answer + 1);
    restart();
    Answer(check, check->Current().answer + 1);  // the third wrong answer, across the restart
    EXPECT_TRUE(GrownUpCheck::Locked());
    restart();
    EXPECT_TRUE(GrownUpCheck::Locked()) << "closing the game and starting it again opens the lock";
    RunSeconds(static_cast<float>(GrownUpCheck::LockSeconds) + 0.1f);
    EXPECT_FALSE(GrownUpCheck::Locked());

    // A lock further off than a whole one is a clock set back: it does not hold.
    PreferenceStore::SetInt("linkLockedUntil", std::numeric_limits<int>::max());
    PreferenceStore::Save();
    restart();
    EXPECT_FALSE(GrownUpCheck::Locked());
    Answer(check, check->Current().answer);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/game"});
}
}  // namespace
