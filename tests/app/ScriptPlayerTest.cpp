/*
 * Plays short scripts through real engine frames and checks what the game would notice.
 * ScriptPlayer puts input into the queue, the backend applies it when the engine polls, and
 * InputLog records it in its Update. Play drives this loop and leaves the frame count and message
 * in the fixture, while the log keeps growing over several calls in one test.
 */
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/sdl/InputQueue.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

namespace {
// Records what every frame's input holds, as game code reads it.
class InputLog : public Component {
  public:
    // Each touch is kept with its frame number, so tests can check timing as well as order.
    std::vector<std::pair<uint64_t, Touch>> touches;
    std::vector<uint64_t> backFrames;
    std::string text;

  protected:
    void Update() override {
        for (const Touch& t : Input::Touches()) touches.emplace_back(Time::FrameCount(), t);
        if (Input::GetKeyDown(KeyCode::Escape)) backFrames.push_back(Time::FrameCount());
        text += Input::TextTyped();
    }
};

// Hands the queue to each frame the way the SDL backend does.
class QueueBackend : public Backend {
  public:
    InputQueue queue;
    void PollInput() override { queue.Apply(); }
};

class ScriptPlayerTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Fixes the height at 1920, which the flipped y positions below are worked out from.
        Screen::SetSize(1080, 1920);
        Engine::SetBackend(&backend);
        log = SceneObject::Create("Log")->AddComponent<InputLog>();
        Frames(1);
    }
    void TearDown() override {
        // The backend is a member of this fixture, so the engine must let go of it before it is
        // destroyed.
        Engine::SetBackend(nullptr);
        TestWorld::TearDown();
    }
    // Plays the script to its end (at most 600 frames); returns the exit status.
    int Play(const std::string& _source, ScriptPlayer::ControlFinder _finder = {}, bool _tolerant = false) {
        PlayScript s = PlayScript::Parse(_source);
        EXPECT_TRUE(s.Ok()) << s.error;
        // The player feeds the same queue that the backend applies, which is how its input reaches
        // the frames.
        ScriptPlayer player(std::move(s), "t.play", backend.queue, Step);
        player.SetControlFinder(std::move(_finder));
        player.SetTolerant(_tolerant);
        played = 0;
        for (int i = 0; i < 600; ++i) {
            player.BeforeFrame();
            // Checked between BeforeFrame and the frame, so a script that ends there runs no extra
            // frame and played counts only frames really run.
            if (player.Finished()) break;
            Engine::Frame(Step);
            player.AfterFrame();
            ++played;
        }
        // Copied out because the player ends with this call; the next Play overwrites it.
        message = player.Message();
        return player.ExitCode();
    }
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (auto& [frame, t] : log->touches) out.push_back(t.phase);
        return out;
    }
    QueueBackend backend;
    InputLog* log = nullptr;
    int played = 0;
    std::string message;
};

TEST_F(ScriptPlayerTest, TapPressesAndReleasesAtTheFlippedPoint) {
    EXPECT_EQ(Play("tap 100 300"), 0);
    ASSERT_EQ(log->touches.size(), 2u);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    // Script points count y down from the top: 1920 - 300 = 1620.
    EXPECT_EQ(log->touches[0].second.position, (Vec2{100, 1620}));  // y up from the bottom
    // The release comes exactly one frame after the press.
    EXPECT_EQ(log->touches[1].first, log->touches[0].first + 1);
}

TEST_F(ScriptPlayerTest, DragMovesEveryFrameAndEndsAtTheTarget) {
    // 0.1 s at 60 frames a second: press, 6 moves, release.
    EXPECT_EQ(Play("drag 0 0 600 0 0.1"), 0);
    const auto phases = Phases();
    ASSERT_EQ(phases.size(), 8u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    for (size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], TouchPhase::Moved);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    // Index 0 is the press, so index 3 is the third of six moves: 600 * 3 / 6 = 300. Script y 0 is
    // the top edge, 1920 here.
    EXPECT_EQ(log->touches[3].second.position, (Vec2{300, 1920}));
    EXPECT_EQ(log->touches.back().second.position, (Vec2{600, 1920}));
}

TEST_F(ScriptPlayerTest, WaitsCountFramesAtTheFixedStep) {
    EXPECT_EQ(Play("wait 0.5\nframes 3\nkey back\ntype hé"), 0);
    // 0.5 s at 60 frames a second is 30 frames, then 3 counted ones, and one each for key and
    // type.
    EXPECT_EQ(played, 30 + 3 + 1 + 1);
    ASSERT_EQ(log->backFrames.size(), 1u);
    EXPECT_EQ(log->text, "hé");
}

TEST_F(ScriptPlayerTest, AppEventsReachTheAppAndLiftTheFinger) {
    TempFolder data;
    const std::string previous = DataFolder::Path();
    DataFolder::SetPath(data.Path());  // the background writes the preferences
    EXPECT_EQ(Play("press 100 100\napp background\nframes 1"), 0);
    EXPECT_TRUE(LogContains("<<< App >>> In the background"));
    // The finger still down is canceled, not ended, so game code doesn't take it for a finished
    // tap.
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Canceled}));
    EXPECT_EQ(Play("app foreground"), 0);
    EXPECT_TRUE(LogContains("<<< App >>> Back in the foreground"));
    // Put back so that later code doesn't use this test's temporary folder.
    DataFolder::SetPath(previous);
}

TEST_F(ScriptPlayerTest, TimeoutsAndFailedChecksNameTheLine) {
    EXPECT_EQ(Play("frames 1\nuntil-object Missing 0.25"), 1);
    EXPECT_EQ(message, "t.play:2: waited 0.25 s for object \"Missing\" in vain");
    // One frame for the first line, then 0.25 s * 60 = 15 frames of waiting before it gives up.
    EXPECT_EQ(played, 1 + 15);

    EXPECT_EQ(Play("expect-object Log\nexpect-no-object Log"), 1);
    EXPECT_EQ(message, "t.play:2: expected no active object named \"Log\"");
}

TEST_F(ScriptPlayerTest, UntilObjectGoesOnOnceTheObjectAppears) {
    auto* spawner = SceneObject::Create("Spawner");
    // Creates the awaited object in its tenth update, well within the script's timeout of 60
    // frames.
    struct Late : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 10) SceneObject::Create("Late One");
        }
    };
    spawner->AddComponent<Late>();
    EXPECT_EQ(Play("until-object \"Late One\" 1\nexpect-object \"Late One\""), 0);
    // Waiting out the full second would take 60 frames, so this shows that the script went on
    // early.
    EXPECT_LT(played, 15);
}

TEST_F(ScriptPlayerTest, UntilNoObjectGoesOnOnceTheObjectIsGone) {
    auto* holder = SceneObject::Create("Holder");
    SceneObject::Create("Sign", holder);
    struct Remover : Component {
        int frames = 0;
        void Update() override {
            // Acts on the tenth update only, so the new "Sign" made further down is left alone and
            // the second wait runs out.
            if (++frames == 10)
                if (SceneObject* s = Owner()->FindChild("Sign")) SceneObject::Destroy(s);
        }
    };
    holder->AddComponent<Remover>();
    EXPECT_EQ(Play("until-no-object Sign 1\nexpect-no-object Sign"), 0);
    EXPECT_LT(played, 15);
    SceneObject::Create("Sign", holder);
    EXPECT_EQ(Play("until-no-object Sign 0.25"), 1);
    EXPECT_EQ(message, "t.play:1: waited 0.25 s for no object \"Sign\" in vain");
}

TEST_F(ScriptPlayerTest, UntilInteractableWaitsForTheControlToTurn) {
    // Counts the finder's calls. It is captured by reference and keeps its value between the Play
    // calls below.
    int asked = 0;
    auto finder = [&asked](const std::string& _name) {
        std::vector<ScriptControl> out;
        // "Save" is off for the first 20 calls and on from the 21st.
        if (_name == "Save") out.push_back({++asked > 20, {0, 0, 50, 50}});
        return out;
    };
    EXPECT_EQ(Play("until-interactable Save 5\nexpect-interactable Save", finder), 0);
    EXPECT_GT(asked, 20);
    // The count is already past 20, so "Save" stays on and this wait must time out.
    EXPECT_EQ(Play("until-not-interactable Save 0.2", finder), 1);
    EXPECT_EQ(message, "t.play:1: waited 0.2 s for \"Save\" to be not interactable in vain");
    // A control that isn't there never counts as turned off.
    EXPECT_EQ(Play("until-not-interactable Other 0.2", finder), 1);
}

TEST_F(ScriptPlayerTest, TapByNameUsesTheFirstInteractableControl) {
    auto finder = [](const std::string& _name) {
        std::vector<ScriptControl> out;
        if (_name == "Play") {
            out.push_back({false, {0, 0, 50, 50}});
            out.push_back({true, {100, 200, 40, 20}});
        }
        return out;
    };
    EXPECT_EQ(Play("tap Play\nexpect-interactable Play", finder), 0);
    ASSERT_FALSE(log->touches.empty());
    // The control that is off is skipped. The tap lands in the middle of the second: 100 + 40 / 2
    // = 120 and 200 + 20 / 2 = 210. Its rectangle already counts y from the bottom, so nothing is
    // flipped.
    EXPECT_EQ(log->touches[0].second.position, (Vec2{120, 210}));

    EXPECT_EQ(Play("tap Other", finder), 1);
    EXPECT_EQ(message, "t.play:1: no active, interactable control named \"Other\" to tap");
    // One of the two "Play" controls is on, which is enough to fail this check.
    EXPECT_EQ(Play("expect-not-interactable Play", finder), 1);

    // Tolerant, as random play asks: the absent control is skipped; checks still fail.
    const size_t before = log->touches.size();
    EXPECT_EQ(Play("tap Other\ntap Play", finder, true), 0);
    // Compared with the count before, as the log still holds the earlier touches; the two new ones
    // are the press and the release.
    EXPECT_EQ(log->touches.size() - before, 2u) << "the tap of Play still went in";
    EXPECT_EQ(Play("tap Other\nexpect-interactable Other", finder, true), 1);
}
}  // namespace
