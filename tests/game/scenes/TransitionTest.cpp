// The loading scene "Transition" and the buttons that lead into it.
#include <memory>
#include <string>
#include <vector>

#include "game/editor/LayerAtlasLoader.h"
#include "game/effects/ParticleBurst.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/LoaderBar.h"
#include "game/scenes/LoadingScreenBar.h"
#include "game/scenes/SceneSetup.h"
#include "game/scenes/Test.h"
#include "game/scenes/Test2.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {
// What the wanted scene saw of itself, frame by frame, after the routines of each frame had run.
struct Watch {
    // Raised before the checks of each frame, so the first frame is 1 and -1 in the fields below
    // means it has not happened.
    int frame = 0;
    int hiddenAt = -1;  // first frame its interface was switched off
    int shownAt = -1;   // first frame it was switched on again after that
    bool transitionLoadedWhenShown = false;
};

// Points at the fixture's record from SetUp to TearDown and is null otherwise, which makes the
// probes do nothing.
Watch* watch = nullptr;

// Searches all loaded scenes and not just the active one, because the loading scene and the wanted
// scene are loaded side by side for a while.
bool SceneLoaded(const std::string& _name) {
    for (Scene* s : SceneManager::LoadedScenes())
        if (s->Name() == _name) return true;
    return false;
}
bool TransitionLoaded() {
    return SceneLoaded("Transition");
}

// Sits in the wanted scene and notes, late in each frame, what the loading scene has done to it.
class SceneProbe : public Component {
  public:
    Ref<Canvas> canvas;

  protected:
    // Each event is noted once, by its first frame. Switching on counts only after a switch-off
    // was seen, so an interface that was never hidden leaves shownAt at -1.
    void AfterUpdate() override {
        if (!watch || !canvas) return;
        ++watch->frame;
        if (watch->hiddenAt < 0 && !canvas->Enabled()) watch->hiddenAt = watch->frame;
        if (watch->hiddenAt >= 0 && watch->shownAt < 0 && canvas->Enabled()) {
            watch->shownAt = watch->frame;
            watch->transitionLoadedWhenShown = TransitionLoaded();
        }
    }
};

struct WantedScene {
    // False leaves out the whole "Loader" object, so the scene has neither a set-up nor a Test2.
    bool withHook = true;
    bool withLoader = false;  // an editor loader with nothing to load: ready as soon as it starts
};
// Read when the wanted scene is built, so a test must change it before the loading scene gets that
// far.
WantedScene wanted;
// One entry for each start of a carousel set-up, so the size shows whether it was started twice.
std::vector<std::string> carouselStarts;
bool carouselReady = false;
bool editorReady = false;

// Stands in for a set-up that is still running until the test raises its flag: the carousel's in the
// carousel scenes, the editor's in the others.
class FakeSetup : public Component, public SceneSetup {
  public:
    // Only a carousel scene leaves a record; in the other scenes the start passes without trace.
    void StartSetup() override {
        if (Carousel()) carouselStarts.push_back(Owner()->name);
    }
    // Hands out a reference to a flag at namespace scope, so whoever holds it sees the test raise
    // the flag later, and it stays valid after the component is gone.
    const bool& LoadedFlag() const override { return Carousel() ? carouselReady : editorReady; }

  private:
    // Decided by the name in SceneData at the time of the call, not by the scene this component
    // sits in, so that name must be right when the set-up is asked.
    static bool Carousel() { return SceneNames::IsCarouselScene(SceneData::sceneToLoad); }
};

// One builder serves all the wanted scenes; what differs between tests comes from the wanted
// settings and from the scene name that FakeSetup looks up.
void BuildWanted(Scene&) {
    SceneObject* root = SceneObject::Create("Interface");
    auto* canvas = root->AddComponent<Canvas>();
    // The probe shares the object with the canvas it watches. It follows the enabled state of that
    // component, not of the object.
    root->AddComponent<SceneProbe>()->canvas.Reset(canvas);
    if (!wanted.withHook) return;
    SceneObject* loaderObject = SceneObject::Create("Loader");
    if (wanted.withLoader)
        loaderObject->AddComponent<LayerAtlasLoader>()->loadOnStart = false;
    else
        loaderObject->AddComponent<FakeSetup>();
    // The hook receives the canvas of the "Interface" object, the same one the probe watches, so
    // its switching off and on is what the probe records.
    loaderObject->AddComponent<Test2>()->canvas.Reset(canvas);
}
}  // namespace

class TransitionTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        watch = &seen;
        wanted = {};
        carouselStarts.clear();
        carouselReady = false;
        SceneManager::Register("Transition",
                               [](Scene&) { SceneObject::Create("Loading Screen")->AddComponent<::Test>(); });
        for (const char* name : {"Makeup", "Photo Room", "Level Select"})
            SceneManager::Register(name, &BuildWanted);
        // Both editor flags start raised, so a test that wants a set-up to be still running must
        // lower the one it uses before entering.
        editorReady = true;
        LayerAtlasLoader::Loaded = true;
    }
    void TearDown() override {
        // These statics outlive the test, so they go back to values that do not hold up or
        // misdirect a later one.
        LayerAtlasLoader::Loaded = true;
        SceneData::sceneToLoad = "Level Select";
        watch = nullptr;
        TestWorld::TearDown();
    }

    // The way every caller enters the loading scene.
    static void Enter(const std::string& _sceneName) {
        // Named before the load, because the loading scene takes its target from here.
        SceneData::sceneToLoad = _sceneName;
        SceneManager::LoadScene("Transition");
    }
    // Frames until the loading scene is gone (at most _limit).
    int FramesUntilTransitionGone(int _limit = 600) {
        // Runs at least one frame, since right after Enter the loading scene need not be there yet
        // and a loop that tested first would end at once. The limit of 600 frames is 10 s at 60
        // frames a second. The count is returned in that case too, so callers check
        // TransitionLoaded themselves.
        int n = 0;
        do {
            Frames(1);
            ++n;
        } while (TransitionLoaded() && n < _limit);
        return n;
    }

    Watch seen;
};

TEST_F(TransitionTest, InterfaceReturnsAfterSetUpAndPauseThenLoadingScreenGoes) {
    wanted.withLoader = true;
    Enter("Makeup");
    Frames(1);
    ASSERT_TRUE(TransitionLoaded());
    // Nothing is loaded before the first pause of 0.25 s of unscaled time.
    RunSeconds(0.2f);
    EXPECT_FALSE(SceneLoaded("Makeup")) << "the wanted scene is not loaded yet";

    const int frames = FramesUntilTransitionGone();
    ASSERT_FALSE(TransitionLoaded());
    ASSERT_GE(seen.hiddenAt, 1) << "the set-up started with the interface switched off";
    ASSERT_GE(seen.shownAt, 1);
    // The set-up is ready at once here; the interface still waits the second pause of 0.25 s.
    EXPECT_GE(seen.shownAt - seen.hiddenAt, 15);
    // At 60 frames a second 0.25 s is 15 frames; two more are allowed for the steps around the
    // pause.
    EXPECT_LE(seen.shownAt - seen.hiddenAt, 17);
    EXPECT_TRUE(seen.transitionLoadedWhenShown) << "the loading screen leaves one frame-end after";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Makeup");
    // The two pauses make about 30 frames, so staying under 60 shows that nothing else was waited
    // for.
    EXPECT_LT(frames, 60);
}

TEST_F(TransitionTest, WaitsForTheSetUpFlagOfTheWantedScene) {
    struct Case {
        const char* scene;
        bool carousel;
    };
    for (const Case& c : {Case{"Makeup", false}, Case{"Photo Room", true}, Case{"Level Select", true}}) {
        SCOPED_TRACE(c.scene);
        // Assigned in place because watch keeps pointing at this object. Without it the second
        // case would pass on the frames noted in the first.
        seen = {};
        carouselStarts.clear();
        carouselReady = false;
        // A set-up that is still running: the editor's flag is down, and so is the carousel's.
        wanted.withLoader = false;
        editorReady = false;
        Enter(c.scene);
        RunSeconds(2.f);
        EXPECT_TRUE(TransitionLoaded()) << "no time-out while the set-up runs";
        EXPECT_GE(seen.hiddenAt, 1);
        EXPECT_LT(seen.shownAt, 0);
        // "Makeup" is not a carousel scene, so its set-up leaves no entry.
        EXPECT_EQ(carouselStarts.size(), c.carousel ? 1u : 0u) << "started once";

        // Only the flag that belongs to the scene lets the loading screen go.
        if (c.carousel)
            editorReady = true;
        else
            carouselReady = true;
        // A full second is well beyond the 0.25 s pause, so a loading screen released by the wrong
        // flag would be gone by now.
        RunSeconds(1.f);
        EXPECT_TRUE(TransitionLoaded());

        if (c.carousel)
            carouselReady = true;
        else
            editorReady = true;
        FramesUntilTransitionGone();
        EXPECT_FALSE(TransitionLoaded());
        EXPECT_GE(seen.shownAt, 1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST_F(TransitionTest, ASetUpThatTakesLongerThanTenSecondsIsLoggedOnceAndAwaited) {
    editorReady = false;
    Enter("Makeup");
    RunSeconds(9.f);
    EXPECT_EQ(LogCount("has not reported ready"), 0);
    // Brings the total to 21 s, more than twice the 10 s limit, so a message repeated every 10 s
    // would be counted twice.
    RunSeconds(12.f);
    EXPECT_EQ(LogCount("The set-up of \"Makeup\" has not reported ready after 10 seconds; still waiting"), 1);
    EXPECT_TRUE(TransitionLoaded()) << "it keeps waiting";
    editorReady = true;
    FramesUntilTransitionGone();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Makeup");
}

TEST_F(TransitionTest, SceneWithoutHookIsShownAfterThePause) {
    // With no hook in the scene there is no set-up to ask, and the loading screen has to leave by
    // its pause alone.
    wanted.withHook = false;
    LayerAtlasLoader::Loaded = false;  // nobody would raise it: nothing may wait for it
    Enter("Makeup");
    const int frames = FramesUntilTransitionGone();
    EXPECT_FALSE(TransitionLoaded());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Makeup");
    EXPECT_LT(frames, 60);
}

TEST_F(TransitionTest, TweensOfTheLastSceneAreKilledWithoutTheirEndings) {
    SceneObject* survivor = SceneObject::Create("Survivor");
    // The target has to outlive the scene change. Otherwise its tweens might end merely because
    // their object was destroyed, and the test would prove nothing.
    survivor->KeepAcrossScenes();
    int completions = 0;
    // Neither tween can run out here: this one loops for ever and the next lasts 30 s, while the
    // wait below ends after 10 s at most. If they are inactive, they were killed.
    Tween looping = Tweens::LocalMoveX(survivor->Rect(), 100, 0.1f).SetLoops(-1);
    Tween longOne =
        Tweens::AnchorPosY(survivor->Rect(), 100, 30.f).OnComplete([&completions] { ++completions; });
    Enter("Makeup");
    FramesUntilTransitionGone();
    EXPECT_FALSE(looping.IsActive());
    EXPECT_FALSE(longOne.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TransitionTest, SceneNotInTheBuildLeadsToTheLevelSelect) {
    // The fallback "Level Select" is a carousel scene, so its FakeSetup answers with this flag;
    // left down, the loading screen would stay.
    carouselReady = true;
    Enter("Nowhere");
    FramesUntilTransitionGone();
    EXPECT_FALSE(TransitionLoaded());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level Select") << "a usable scene, not a black screen";
    EXPECT_EQ(SceneData::sceneToLoad, "Level Select") << "its set-up serves the scene it really is";
    EXPECT_TRUE(LogContains("No scene named \"Nowhere\""));
}

class ButtonLoadTransitionTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        // This loading scene is a bare object that leads nowhere, so "Transition" stays active and
        // the tests can see that the button entered it.
        SceneManager::Register("Transition", [](Scene&) {
            ++transitionBuilds;
            SceneObject::Create("Loading Screen");
        });
        for (const char* name : {"Makeup", "Dressup"}) SceneManager::Register(name, [](Scene&) {});
        transitionBuilds = 0;
        SceneObject* o = SceneObject::Create("Next");
        button = o->AddComponent<Button>();
        load = o->AddComponent<ButtonLoadTransition>();
        // A marker that no test here asks for: as long as it stands, the button has not named a
        // scene.
        SceneData::sceneToLoad = "Features";
    }
    void TearDown() override {
        SceneData::sceneToLoad = "Level Select";
        TestWorld::TearDown();
    }

    ParticleBurst* Burst() {
        SceneObject* o = SceneObject::Create("Burst");
        auto* burst = o->AddComponent<ParticleBurst>();
        // Each particle is just an image; the three of them give the burst running tweens for the
        // button to stop.
        burst->particle = Template<Image>([](SceneObject& _root) { return _root.AddComponent<Image>(); });
        burst->amount = 3;
        return burst->Initialize({100, 100}, 0, 0);
    }

    Button* button = nullptr;
    ButtonLoadTransition* load = nullptr;
    // Static because the scene builder captures nothing and still has to count.
    static inline int transitionBuilds = 0;
};

TEST_F(ButtonLoadTransitionTest, TwoTapsInOneFrameStartOneTransition) {
    int calls = 0;
    load->Initialize("Makeup", [&calls] { ++calls; });
    button->Invoke();
    // No frame runs between the taps, so the second one has to be refused by the button's own
    // state and not by the scene change.
    button->Invoke();
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transitionBuilds, 1);
}

TEST_F(ButtonLoadTransitionTest, UnknownSceneKeepsThePlayerWhereSheIs) {
    SceneManager::LoadScene("Makeup");
    Frames(1);
    int calls = 0;
    // Made in "Makeup" without a Button, so Click is called directly.
    load = SceneObject::Create("Next")->AddComponent<ButtonLoadTransition>();
    load->Initialize("Nowhere", [&calls] { ++calls; });
    load->Click();
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Makeup");
    // A refused click leaves the target untouched as well as skipping the callback.
    EXPECT_EQ(SceneData::sceneToLoad, "Features");
    EXPECT_TRUE(LogContains("No scene named \"Nowhere\""));
}

TEST_F(ButtonLoadTransitionTest, ClickStopsBurstsRunsCallbackThenEntersTransition) {
    ParticleBurst* burst = Burst();
    bool burstStoppedFirst = false;
    std::string sceneAtCallback;
    int calls = 0;
    // The values are taken inside the callback because the order is what counts: after the click
    // the bursts would be stopped and the scene named in any case.
    load->Initialize("Makeup", [&] {
        ++calls;
        sceneAtCallback = SceneData::sceneToLoad;
        burstStoppedFirst = !burst->BigTween().IsActive();
        // One tween still active is enough to turn the result false.
        for (const Tween& t : burst->Tweens()) burstStoppedFirst = burstStoppedFirst && !t.IsActive();
    });
    button->Invoke();
    // No frame has run yet, so the callback and the naming of the scene happen within the click;
    // only the scene change needs the next frame.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(burstStoppedFirst);
    EXPECT_EQ(sceneAtCallback, "Features") << "the callback runs before the wanted scene is named";
    EXPECT_EQ(SceneData::sceneToLoad, "Makeup");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Transition");
}

TEST_F(ButtonLoadTransitionTest, ListensOnlyWhileEnabled) {
    int calls = 0;
    load->Initialize("Dressup", [&calls] { ++calls; });
    load->SetEnabled(false);
    button->Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneData::sceneToLoad, "Features");
    load->SetEnabled(true);
    // Switched off and on once more, so a handler that stayed behind on disabling would make the
    // next click call back twice.
    load->SetEnabled(false);
    load->SetEnabled(true);
    button->Invoke();
    EXPECT_EQ(calls, 1) << "one handler, however often it was switched";
    EXPECT_EQ(SceneData::sceneToLoad, "Dressup");
}

class LoaderBarTest : public TestWorld {};

TEST_F(LoaderBarTest, BarSlidesToItsEndAndStartsOverUntilTweensAreKilled) {
    SceneObject* back = SceneObject::Create("Bar Back");
    SceneObject* bar = SceneObject::Create("Stripes", back);
    // The start of the slide, from which the expected positions below are counted.
    bar->Rect().SetLocalPosition({40, 0, 0});
    {
        BuildScope scope;
        back->AddComponent<LoaderBar>()->bar.Reset(bar);
    }
    Frames(15);  // a quarter of a second: half way, at an even pace
    // The bar covers 168 units in 30 frames, so after 15 it has moved 84: 40 - 84 = -44.
    EXPECT_NEAR(bar->Rect().LocalPosition().x, -44.f, 1.5f);
    Frames(15);
    Frames(8);  // past the end: back at the start and moving again
    // Eight frames into the second pass it has moved 168 * 8 / 30 = 44.8, which gives -4.8. One
    // frame is 5.6 units, so the tolerance of 1.5 would show a slip of a single frame.
    EXPECT_NEAR(bar->Rect().LocalPosition().x, 40.f - 168.f * 8 / 30, 1.5f);
    Tweens::KillAll();
    const float x = bar->Rect().LocalPosition().x;
    Frames(20);
    EXPECT_FLOAT_EQ(bar->Rect().LocalPosition().x, x) << "stands still once the load begins";
}

TEST_F(LoaderBarTest, LoadingScreenBarKeepsMovingWhenEveryTweenIsKilled) {
    SceneObject* holder = SceneObject::Create("Bar");
    SceneObject* stripes = SceneObject::Create("Stripes", holder);
    auto* bar = holder->AddComponent<LoadingScreenBar>();
    bar->bar = stripes;
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
        // Killed before every single frame, so a bar driven by a tween would never get going.
        Tweens::KillAll();
        Frames(1);
        xs.push_back(stripes->Rect().anchorOffset.x);
    }
    // Starts at 1 because each position is compared with the one before. The offset stays above
    // -period and at most 0, and since it jumps back up at the wrap, the check is for a change and
    // not for a direction.
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_LE(xs[i], 0);
        EXPECT_GT(xs[i], -bar->period);
        EXPECT_NE(xs[i], xs[i - 1]) << "frame " << i;
    }
}
