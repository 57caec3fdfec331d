// The level select: screen shapes and pages, the tutorial, the buildings, swipes and paged turns.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/ButtonBuilding.h"
#include "game/scenes/ButtonEndLevel.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/PagedScrollRect.h"
#include "game/scenes/SceneLevelSelectTutorial.h"
#include "game/scenes/SceneTrail.h"
#include "game/scenes/SwipeDetector.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

namespace {
// Fills the "Test" scene the next time it loads. It stands outside the fixture because the
// registered scene function captures nothing.
std::function<void()> build;

// A strip to scroll: a 1080-wide view over content five times as wide.
ScrollRect* MakeStrip(SceneObject* _parent) {
    SceneObject* view = SceneObject::Create("Strip", _parent);
    view->Rect().Stretch();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // Without inertia the strip does not drift on, so a position read by a test is the one the
    // code has set.
    scroll->inertia = false;
    SceneObject* content = SceneObject::Create("Street", view);
    content->Rect().anchorMin = {0, 0};
    content->Rect().anchorMax = {0, 1};
    content->Rect().pivot = {0, 0.5f};
    // 5400 units of street in a 1080-wide view leave 4320 to scroll, so a normalized step of 0.25
    // moves the strip by one full view.
    content->Rect().extraSize = {5400, 0};
    scroll->content = content;
    return scroll;
}

Button* MakeButton(const std::string& _name, SceneObject* _parent) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}
}  // namespace

// Fixture with a portrait screen, a temporary data folder, default settings and an empty character
// list. Tests change this state, then call Load() with a function that builds the scene.
class LevelSelectTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(1080, 1920);
        // Settings are read and written in a temporary folder, so a test that saves does not touch
        // real data.
        DataFolder::SetPath(folder.Path());
        GameData::Settings = SaveSettings::DefaultSettings();
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        // Above zero, so the rate prompt stays away unless a test lowers the countdown.
        GameData::RateReminderCooldown = 3;
        GameData::LevelCount = 7;
        // Counts as coming back to the level select, which makes the strip open at the page of
        // LastLevel.
        SceneData::sceneToLoad = SceneNames::LevelSelect;
        SceneData::LastLevel = 0;
        SceneManager::Register("Test", [](Scene&) {
            if (build) build();
        });
    }
    void TearDown() override {
        // The function may hold references to locals of a finished test, so it must not be called
        // by a later scene load.
        build = nullptr;
        SceneTrail::Reset();
        TestWorld::TearDown();
    }
    // Loads the scene anew and runs the one frame in which it is built. The builder is called
    // before this returns, so it may fill in the caller's locals.
    void Load(std::function<void()> _build) {
        build = std::move(_build);
        SceneManager::LoadScene("Test");
        Frames(1);
    }

    TempFolder folder;
};

TEST_F(LevelSelectTest, ScreenShapeClassRoundsHalvesToEvenAndStaysWithin16To20) {
    struct Case {
        int w, h, ratio;
    };
    // The class is the height for a width of 9, rounded and kept within 16 to 20. 1080 x 2340
    // gives 19.5 and rounds to 20, while 1440 x 2960 gives 18.5 and rounds to 18. 1536 x 2048
    // gives 12 and is raised to 16; 720 x 2000 gives 25 and is lowered to 20.
    for (Case c : {Case{1080, 1920, 16}, Case{1080, 2160, 18}, Case{1080, 2400, 20}, Case{1080, 2340, 20},
                   Case{1440, 2960, 18}, Case{1536, 2048, 16}, Case{720, 2000, 20}, Case{1080, 2040, 17}})
        EXPECT_EQ(SceneLevelSelectTutorial::ScreenShapeClass(c.w, c.h), c.ratio) << c.w << "x" << c.h;
}

TEST_F(LevelSelectTest, GetPageReadsTheTableOfTheShapeOrBlendsTwoNeighbours) {
    SceneLevelSelectTutorial t;
    // One row for each of the shapes 16, 18 and 20; the shapes 17 and 19 have no row of their own.
    t.pages = {{{0.1f, 0.5f, 0.9f}, {0.2f, 0.6f, 0.95f}, {0.3f, 0.7f, 0.8f}}};
    struct Case {
        int ratio, page;
        float expected;
    };
    // Odd shapes take the mean of their neighbours: page 0 at 17 is (0.1 + 0.2) / 2 = 0.15, and
    // page 2 at 19 is (0.95 + 0.8) / 2 = 0.875.
    for (Case c :
         {Case{16, 0, 0.1f}, Case{17, 0, 0.15f}, Case{18, 1, 0.6f}, Case{19, 2, 0.875f}, Case{20, 1, 0.7f}}) {
        // The shape is static and shared by all instances, so it is set anew for each case.
        SceneLevelSelectTutorial::ratio = c.ratio;
        EXPECT_FLOAT_EQ(t.GetPage(c.page), c.expected) << "ratio " << c.ratio << " page " << c.page;
    }
    // A level number from a damaged save has no page: refused with a message, page 0 instead.
    SceneLevelSelectTutorial::ratio = 16;
    EXPECT_FLOAT_EQ(t.GetPage(3), 0.1f);
    EXPECT_FLOAT_EQ(t.GetPage(-1), 0.1f);
    // One message for each refused call, the page past the end and the negative one.
    EXPECT_EQ(LogCount("There is no page for level"), 2);
    // A table shorter for one shape than for the others: only the pages all shapes have.
    t.pages[2].pop_back();
    EXPECT_EQ(t.PageCount(), 2);
    EXPECT_EQ(t.PhotoStudioPage(), 1);
}

TEST_F(LevelSelectTest, ThePageTableSpreadsAsManyPagesAsTheStripHasEvenlyWithRoomAtTheEnds) {
    for (int count : {2, 8, 9}) {
        const auto table = SceneLevelSelectTutorial::PageTable(count);
        // Starting at 0 also makes the first shape prove that it leaves some room at the end.
        float previousEdge = 0;
        for (const std::vector<float>& shape : table) {
            ASSERT_EQ(static_cast<int>(shape.size()), count);
            const float edge = shape.front();
            EXPECT_GT(edge, previousEdge) << "taller screens keep more street at the ends";
            EXPECT_LT(edge, 0.05f);
            EXPECT_NEAR(1 - shape.back(), edge, 1e-6) << "as much at both ends";
            // A count of pages has one gap fewer: 8 pages have 7 gaps. The smallest count tried is
            // 2, so the divisor is never zero.
            const float step = (shape.back() - shape.front()) / static_cast<float>(count - 1);
            for (int k = 1; k < count; ++k)
                EXPECT_NEAR(shape[static_cast<size_t>(k)] - shape[static_cast<size_t>(k) - 1], step, 1e-6);
            previousEdge = edge;
        }
    }
}

namespace {
// Refs to the parts of the scene, because the set-up removes itself and the tests check that it
// has gone.
struct TutorialScene {
    Ref<SceneLevelSelectTutorial> tutorial;
    Ref<ScrollRect> scroll;
    Ref<SceneObject> panel;
    Ref<Button> skip;
    Ref<PagedScrollRect> paged;
};

// Builds a strip with 8 pages and the tutorial set-up beside it, then hands out Refs to the parts.
// Each call overwrites the Refs from an earlier load.
void BuildTutorial(TutorialScene& _s) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->Rect().Stretch();
    ScrollRect* scroll = MakeStrip(root);
    auto* paged = scroll->Owner()->AddComponent<PagedScrollRect>();
    // A separate instance, used only to work out the pages, since the strip gets them before the
    // scene's own set-up component exists.
    SceneLevelSelectTutorial pages;
    pages.pages = SceneLevelSelectTutorial::PageTable(8);
    for (int k = 0; k < 8; ++k) paged->customPages.push_back(pages.GetPage(k));
    SceneObject* setup = SceneObject::Create("Tutorial Set-up", root);
    SceneObject* panel = SceneObject::Create("Tutorial", setup);
    Button* skip = MakeButton("Skip", panel);
    // Hidden at first, so the test can see the tutorial bring it up.
    panel->SetActive(false);
    auto* t = setup->AddComponent<SceneLevelSelectTutorial>();
    t->pages = pages.pages;
    t->scroll = scroll;
    t->panel = panel;
    t->skipButton = skip;
    t->paged = paged;
    // The name is how the test for the rate prompt recognises it among the canvas's children.
    t->confirmRateNag = Template<Component>([](SceneObject& _o) {
        _o.name = "Rate Prompt";
        return _o.AddComponent<Image>();
    });
    _s = {t, scroll, panel, skip, paged};
}
}  // namespace

TEST_F(LevelSelectTest, SkippingTheTutorialKeepsTheStripWhereItIsAndNeverShowsItAgain) {
    GameData::Settings->Tutorial = true;
    TutorialScene s;
    Load([&] { BuildTutorial(s); });
    EXPECT_FALSE(s.panel->ActiveSelf());  // the tutorial starts a quarter of a second in
    // Just past that quarter of a second.
    RunSeconds(0.3f);
    ASSERT_TRUE(s.panel->ShownWithParents());
    // Page 7 is the last of the 8: the tutorial starts at the far end and scrolls back towards
    // page 0.
    const float start = s.tutorial->GetPage(7);
    RunSeconds(2);
    const float midway = s.scroll->HorizontalNormalizedPosition();
    EXPECT_LT(midway, start - 0.05f);           // it scrolls towards the first page...
    EXPECT_GT(midway, s.tutorial->GetPage(0));  // ...and is not there yet

    s.skip->Invoke();
    Frames(2);
    EXPECT_FALSE(s.tutorial);  // the set-up and its panel are gone
    RunSeconds(1);
    // A second later the strip has not moved, so skipping ended the scrolling as well as the
    // panel.
    EXPECT_NEAR(s.scroll->HorizontalNormalizedPosition(), midway, 1e-4);
    // The next page turn goes on from the page nearest to where the strip stopped.
    const int near = s.paged->navIndex;
    // Eight pages lie at most 1/7, about 0.143, apart, so the nearest one is within 0.072 of the
    // strip; 0.08 leaves a little room.
    EXPECT_NEAR(s.paged->PageTarget(near), midway, 0.08);
    EXPECT_FALSE(SaveSettings::Load()->Tutorial);

    // A restart reads the file: no tutorial, the strip opens at the last level played.
    GameData::Settings = SaveSettings::Load();
    SceneData::LastLevel = 5;
    Load([&] { BuildTutorial(s); });
    Frames(2);
    // With the tutorial switched off the set-up removes itself as well, once it has placed the
    // strip.
    EXPECT_FALSE(s.tutorial);
    EXPECT_FALSE(s.panel);
    EXPECT_FLOAT_EQ(s.scroll->HorizontalNormalizedPosition(), s.paged->customPages[5]);
    EXPECT_EQ(s.paged->navIndex, 5);
}

TEST_F(LevelSelectTest, ThisCharacterTakesTheGirlShownAtTheMomentOfTheTapAfterTheSetUpHasGone) {
    GameData::Settings->Tutorial = false;
    for (const char* name : {"Ana", "Bea", "Cleo"}) {
        auto c = std::make_shared<SaveCharacter>();
        c->Name = name;
        c->Layers.push_back(std::make_shared<SaveLayer>("Nose", 1, 2));
        GameData::CharacterList->BaseCharacters.push_back(c);
    }
    // Plays the part of the carousel's index. The scene reads it through a reference, so changing
    // it later acts like turning the carousel.
    int shown = 2;
    TutorialScene s;
    Ref<Button> thisCharacter;
    Load([&] {
        BuildTutorial(s);
        thisCharacter = MakeButton("This Character", FindObject("Canvas"));
        s.tutorial->goOldCharacter = thisCharacter;
        // The scene hands the carousel's index over once the set-up component exists.
        *s.tutorial->shownCharacter = [&shown] { return shown; };
    });
    Frames(2);
    ASSERT_FALSE(s.tutorial);  // the set-up removed itself; its listener must still read the carousel
    // Tapped three times with different girls, so an index remembered from the set-up or from the
    // first tap would fail.
    for (int pick : {0, 1, 2}) {
        shown = pick;
        thisCharacter->Invoke();
        const auto& stored = GameData::CharacterList->BaseCharacters[static_cast<size_t>(pick)];
        // The index is kept so that saving can replace the stored character instead of adding
        // another.
        EXPECT_EQ(GameData::characterIndexToOverwrite, pick);
        ASSERT_TRUE(GameData::CurrentCharacter);
        EXPECT_EQ(GameData::CurrentCharacter->Name, stored->Name);
        EXPECT_NE(GameData::CurrentCharacter, stored);  // a copy: editing leaves her untouched until saved
    }
}

TEST_F(LevelSelectTest, TheRatePromptShowsOnTopWhenItsCountdownIsDoneAndRemindersAreLeft) {
    GameData::Settings->Tutorial = false;
    struct Case {
        int cooldown, reminders;
        bool shown;
    };
    // Both conditions are needed: a countdown at 0 and at least one reminder left. The second and
    // third cases each break one of them.
    for (Case c : {Case{0, 2, true}, Case{1, 2, false}, Case{0, 0, false}}) {
        GameData::RateReminderCooldown = c.cooldown;
        GameData::Settings->RateReminders = c.reminders;
        TutorialScene s;
        Load([&] { BuildTutorial(s); });
        Frames(1);
        SceneObject* root = FindObject("Canvas");
        ASSERT_NE(root, nullptr);
        // The prompt has to be the last child to lie over the rest of the canvas.
        const SceneObject* last = root->Child(root->ChildCount() - 1);
        EXPECT_EQ(last->name == "Rate Prompt", c.shown) << c.cooldown << " " << c.reminders;
    }
}

TEST_F(LevelSelectTest, WithoutTutorialTheStripOpensAtPageZeroUnlessComingBackToTheLevelSelect) {
    GameData::Settings->Tutorial = false;
    // Must be ignored in the first half, where the scene arrives from elsewhere.
    SceneData::LastLevel = 4;
    SceneData::sceneToLoad = SceneNames::PhotoRoom;  // not the level select's own hand-over
    TutorialScene s;
    Load([&] { BuildTutorial(s); });
    Frames(1);
    EXPECT_EQ(s.paged->navIndex, 0);
    // A page the strip does not have (a damaged hand-over) opens the first page with a message.
    SceneData::sceneToLoad = SceneNames::LevelSelect;
    // The strip has 8 pages, numbered 0 to 7, so 12 is out of range.
    SceneData::LastLevel = 12;
    Load([&] { BuildTutorial(s); });
    Frames(1);
    EXPECT_EQ(s.paged->navIndex, 0);
    EXPECT_TRUE(LogContains("There is no page for level 12"));
}

namespace {
struct BuildingScene {
    Ref<ButtonBuilding> building;
    Ref<Button> button;
    Ref<SceneObject> panel;
    Ref<ButtonLoadTransition> transition;
};

// Builds a building button with its transition and the choice panel. The two components share the
// button's object, and the building decides whether the transition is enabled.
void BuildBuilding(BuildingScene& _s, int _level) {
    SceneObject* root = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("Character Choice", root);
    panel->SetActive(false);
    Button* b = MakeButton("Building", root);
    auto* t = b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(SceneNames::Features, nullptr);
    auto* building = b->Owner()->AddComponent<ButtonBuilding>();
    building->level = _level;
    building->panel = panel;
    // The listener holds a Ref and checks it, so a press after the component has gone does
    // nothing.
    b->onClick.AddPersistentListener([r = Ref<ButtonBuilding>(building)] {
        if (r) r->Click();
    });
    _s = {building, b, panel, t};
}
}  // namespace

TEST_F(LevelSelectTest, ABuildingStartsANewCharacterAtOnceOrOpensTheChoiceWhenThereAreCharacters) {
    SceneManager::Register(SceneNames::Transition, [](Scene&) {});
    SceneManager::Register(SceneNames::Features, [](Scene&) {});
    // Leftovers from an earlier edit. Starting a new character has to clear them all, or the new
    // one could overwrite a stored one.
    GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    GameData::CurrentCharacter->Name = "old";
    GameData::characterIndexToOverwrite = 2;
    GameData::characterChange = true;
    BuildingScene s;
    Load([&] { BuildBuilding(s, 3); });
    SceneData::sceneToLoad = SceneNames::LevelSelect;
    s.button->Invoke();
    EXPECT_EQ(GameData::Level, 3);
    EXPECT_EQ(SceneData::LastLevel, 3);
    EXPECT_EQ(GameData::CurrentCharacter->Name, "");
    EXPECT_TRUE(GameData::CurrentCharacter->Layers.empty());
    // -1 means that no stored character is to be overwritten.
    EXPECT_EQ(GameData::characterIndexToOverwrite, -1);
    EXPECT_FALSE(GameData::characterChange);
    EXPECT_EQ(SceneData::sceneToLoad, SceneNames::Features);  // the transition started
    EXPECT_FALSE(s.panel->ActiveSelf());

    // With a base character the press opens the panel only.
    GameData::CharacterList->BaseCharacters.push_back(std::make_shared<SaveCharacter>());
    SceneData::sceneToLoad = SceneNames::LevelSelect;
    SceneData::LastLevel = 0;
    Load([&] { BuildBuilding(s, 5); });
    // The transition is off, so the press that opens the choice cannot also leave the scene.
    EXPECT_FALSE(s.transition->Enabled());
    s.button->Invoke();
    EXPECT_EQ(GameData::Level, 5);
    EXPECT_TRUE(s.panel->ActiveSelf());
    EXPECT_EQ(SceneData::sceneToLoad, SceneNames::LevelSelect);
    // LastLevel is not touched either: it changes when a level is started, not when the choice
    // opens.
    EXPECT_EQ(SceneData::LastLevel, 0);

    // Once the last one is deleted the building starts new characters again.
    GameData::CharacterList->BaseCharacters.clear();
    // The building made its decision when the scene loaded, so it is asked to decide again after
    // the list has changed.
    s.building->Evaluate();
    EXPECT_TRUE(s.transition->Enabled());
}

TEST_F(LevelSelectTest, ABuildingWithALevelThatDoesNotExistStaysShut) {
    SceneManager::Register(SceneNames::Transition, [](Scene&) {});
    GameData::Level = 1;
    BuildingScene s;
    // There are 7 levels in this fixture, so 9 is out of range.
    Load([&] { BuildBuilding(s, 9); });
    EXPECT_FALSE(s.transition->Enabled());
    s.button->Invoke();
    // The value planted above is still there: a press on a shut building must not pass its bad
    // level on.
    EXPECT_EQ(GameData::Level, 1);
    EXPECT_EQ(SceneData::sceneToLoad, SceneNames::LevelSelect);
    EXPECT_TRUE(LogContains("Level 9 does not exist"));
}

namespace {
Touch At(Vec2 _p, TouchPhase _phase) {
    Touch t;
    t.position = _p;
    t.phase = _phase;
    return t;
}
}  // namespace

// Adds a recorder for the swipes raised and helpers that play a finger's path frame by frame.
class SwipeTest : public LevelSelectTest {
  protected:
    void SetUp() override {
        LevelSelectTest::SetUp();
        listener = SwipeDetector::OnSwipe.AddListener([this](SwipeData _s) { swipes.push_back(_s); });
    }
    void TearDown() override {
        // The event is shared and the listener writes into this fixture, so it has to go before
        // the fixture does.
        SwipeDetector::OnSwipe.RemoveListener(listener);
        Input::Reset();
        LevelSelectTest::TearDown();
    }
    // Loads a fresh scene with a single detector in it. The pointer holds until the next load,
    // which replaces the scene.
    SwipeDetector* Detector(bool _afterRelease) {
        SwipeDetector* d = nullptr;
        Load([&] {
            d = SceneObject::Create("Swipe Detector")->AddComponent<SwipeDetector>();
            d->detectSwipeOnlyAfterRelease = _afterRelease;
        });
        return d;
    }
    // One touch through frames: begins at _from, moves in _steps, ends at the last point.
    void Stroke(Vec2 _from, Vec2 _to, int _steps) {
        Input::SetTouches({At(_from, TouchPhase::Began)});
        Frames(1);
        // The last step carries the Ended phase at the exact end point. _steps must be at least 1,
        // since with 0 the touch would begin and never end.
        for (int i = 1; i <= _steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(_steps);
            Input::SetTouches(
                {At(_from + (_to - _from) * f, i == _steps ? TouchPhase::Ended : TouchPhase::Moved)});
            Frames(1);
        }
        // A frame without touches separates this stroke from the next.
        Input::SetTouches({});
        Frames(1);
    }
    std::vector<SwipeData> swipes;
    UIEvent<SwipeData>::ListenerId listener = 0;
};

TEST_F(SwipeTest, ASwipeMustGoStrictlyFurtherThanTheThresholdAndATieIsHorizontal) {
    Detector(true);
    struct Case {
        Vec2 delta;
        bool swipe;
        SwipeDirection direction;
    };
    // The threshold is 20: a move of exactly 20 is no swipe, 20.5 is one. The longer axis gives
    // the direction, so (3, -40) is Down, and equal lengths such as (-30, 30) count as horizontal.
    for (Case c :
         {Case{{-20, 0}, false, {}}, Case{{-20.5f, 0}, true, SwipeDirection::Left},
          Case{{0, 20.5f}, true, SwipeDirection::Up}, Case{{3, -40}, true, SwipeDirection::Down},
          Case{{30, 30}, true, SwipeDirection::Right}, Case{{-30, 30}, true, SwipeDirection::Left}}) {
        swipes.clear();
        Stroke({500, 500}, Vec2{500, 500} + c.delta, 1);
        // Fatal because the checks below read the first entry.
        ASSERT_EQ(swipes.size(), c.swipe ? 1u : 0u) << c.delta.x << "," << c.delta.y;
        if (!c.swipe) continue;
        EXPECT_EQ(swipes[0].Direction, c.direction);
        EXPECT_EQ(swipes[0].StartPosition.x, 500 + c.delta.x);  // the finger's latest position
        EXPECT_EQ(swipes[0].EndPosition.x, 500);                // where the movement began
    }
}

TEST_F(SwipeTest, ASlowDragRaisesASwipeEachTimeItPassesTheThresholdUnlessOnlyTheReleaseCounts) {
    Detector(false);
    // Strictly more than 20 is needed, so at one pixel a frame swipes come after 21, 42 and 63
    // pixels. The last 2 are too few for another.
    Stroke({600, 800}, {535, 800}, 65);  // one pixel a frame
    ASSERT_EQ(swipes.size(), 3u);
    for (const SwipeData& s : swipes) EXPECT_EQ(s.Direction, SwipeDirection::Left);
    EXPECT_FLOAT_EQ(swipes[1].EndPosition.x, swipes[0].StartPosition.x);  // each measures from the last

    swipes.clear();
    Detector(true);
    Stroke({600, 800}, {535, 800}, 65);
    ASSERT_EQ(swipes.size(), 1u);
    // With the release alone counting, the whole way is one swipe: 535 - 600 = -65.
    EXPECT_FLOAT_EQ(swipes[0].StartPosition.x - swipes[0].EndPosition.x, -65);
}

TEST_F(SwipeTest, PagesTurnWithArrowsAndSwipesAndATurnInterruptsTheRunningOne) {
    PagedScrollRect* paged = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Load([&] {
        SceneObject* root = SceneObject::Create("Canvas");
        root->Rect().Stretch();
        ScrollRect* scroll = MakeStrip(root);
        left = MakeButton("Page Left", root);
        right = MakeButton("Page Right", root);
        paged = scroll->Owner()->AddComponent<PagedScrollRect>();
        paged->left = left;
        paged->right = right;
        paged->autoGeneratePages = true;
        // Five generated pages lie at 0, 0.25, 0.5, 0.75 and 1.
        paged->pages = 5;
        paged->pageTurnTime = 0.5f;
    });
    Frames(1);
    ScrollRect* scroll = paged->sr.Get();
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    // On the first page there is nothing to the left, so that arrow is off.
    EXPECT_FALSE(left->Interactable());
    EXPECT_TRUE(right->Interactable());

    right->Invoke();
    // 0.2 of the 0.5 seconds a turn takes, so the strip is between page 0 at 0 and page 1 at 0.25.
    RunSeconds(0.2f);  // part way to page 1
    const float during = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(during, 0.02f);
    EXPECT_LT(during, 0.25f);
    SwipeDetector::OnSwipe.Invoke({{100, 0}, {300, 0}, SwipeDirection::Left});  // finger went left: next page
    // The swipe counts from page 1, where the running turn was heading, and not from where the
    // strip stood.
    EXPECT_EQ(paged->navIndex, 2);
    Frames(1);
    EXPECT_GE(scroll->HorizontalNormalizedPosition(), during);  // goes on from where it stood
    // Longer than a full turn. If the first turn were still running, it would pull the strip back
    // towards 0.25.
    RunSeconds(0.6f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4);  // the first turn was killed
    EXPECT_TRUE(left->Interactable());

    SwipeDetector::OnSwipe.Invoke({{300, 0}, {100, 0}, SwipeDirection::Right});
    SwipeDetector::OnSwipe.Invoke({{300, 0}, {100, 300}, SwipeDirection::Up});  // ignored
    RunSeconds(0.6f);
    // Right went back from page 2 to page 1, and Up changed nothing.
    EXPECT_EQ(paged->navIndex, 1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4);

    // At the ends nothing turns.
    paged->JumpTo(4);
    paged->MoveRight();
    SwipeDetector::OnSwipe.Invoke({{100, 0}, {300, 0}, SwipeDirection::Left});
    EXPECT_EQ(paged->navIndex, 4);
    EXPECT_FALSE(right->Interactable());
}

TEST_F(SwipeTest, APagedStripGoneFromTheSceneNoLongerHearsSwipes) {
    PagedScrollRect* paged = nullptr;
    Load([&] {
        paged = MakeStrip(nullptr)->Owner()->AddComponent<PagedScrollRect>();
        paged->autoGeneratePages = true;
        paged->pages = 3;
    });
    // Compared as a difference, since the fixture listens to the same event.
    const int listeners = SwipeDetector::OnSwipe.ListenerCount();
    SceneObject::Destroy(paged->Owner());
    Frames(1);
    EXPECT_EQ(SwipeDetector::OnSwipe.ListenerCount(), listeners - 1);
}

TEST_F(LevelSelectTest, TheWayBackRetracesTheStepsForwardAndOtherwiseFollowsTheUsualOrder) {
    // Nothing has been recorded yet, so the usual order applies: dress-up, make-up, features,
    // level select, cover.
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::Dressup), SceneNames::Makeup);
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::Makeup), SceneNames::Features);
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::Features), SceneNames::LevelSelect);
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::LevelSelect), SceneNames::Cover);
    // A direct step from the level select to dress-up, so back must skip the scenes in between.
    SceneTrail::Went(SceneNames::LevelSelect, SceneNames::Dressup);
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::Dressup), SceneNames::LevelSelect);
    // Arriving at dress-up again from another scene replaces the earlier step.
    SceneTrail::Went(SceneNames::Makeup, SceneNames::Dressup);
    EXPECT_EQ(SceneTrail::WayBack(SceneNames::Dressup), SceneNames::Makeup);
}

TEST_F(LevelSelectTest, EachFinishedLevelBringsTheRatePromptCloserButTheCountdownStopsAtZero) {
    // Used on its own without a scene, since only its counting is tested.
    ButtonEndLevel end;
    GameData::RateReminderCooldown = 3;
    // From 3 the countdown goes to 2, 1 and 0. The fourth call must leave it at 0, the value at
    // which the prompt is shown.
    for (int expected : {2, 1, 0, 0}) {
        end.UpdateRateNag();
        EXPECT_EQ(GameData::RateReminderCooldown, expected);
    }
}
