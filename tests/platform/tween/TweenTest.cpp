/*
 * Runs tweens on simulated frames and checks the values they write, their callbacks and when they
 * end. A tween made with Tweens::To reads its start value through a getter when it starts, then
 * writes through a setter as frames pass until it completes, is killed or loses its target. Frames
 * run at 60 per second, so 30 of them are half a second. Tests that expect a plain midpoint set
 * Ease::Linear, because the default curve, OutQuad, would give 0.75 instead of 0.5 at half time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/TestWorld.h"

namespace {
// A float that tweens write into, counting the writes.
struct Value {
    float v = 0;
    int writes = 0;
    // Getter and setter hold this, so a Value must stay in place while its tween runs.
    Tween To(float _end, float _duration) {
        return Tweens::To([this] { return v; },
                          [this](const float& _x) {
                              v = _x;
                              ++writes;
                          },
                          _end, _duration);
    }
};

// Starts a half-second tween and a half-second routine wait on its first frame.
class StartsOnFirstFrame : public Component {
  public:
    float value = 0;
    // 0 means not finished yet; otherwise the number of the frame in which it finished.
    uint64_t tweenDoneFrame = 0, waitDoneFrame = 0;

  protected:
    // Tween and wait begin in the same frame, which lets the test compare their end frames
    // directly.
    void Start() override {
        Tweens::To([this] { return value; }, [this](const float& _v) { value = _v; }, 1.f, 0.5f)
            .OnComplete([this] { tweenDoneFrame = Time::FrameCount(); });
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await Seconds{0.5f};
        waitDoneFrame = Time::FrameCount();
    }
};

class TweenTest : public TestWorld {};
}  // namespace

TEST_F(TweenTest, LinearTweenReachesItsEndAndCompletesOnce) {
    Value x;
    int completed = 0;
    Tween t = x.To(10.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    Frames(15);
    EXPECT_NEAR(x.v, 5.f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(x.v, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must not fire OnComplete a second time.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStartsNotWhenMade) {
    Value x;
    x.To(10.f, 1.f).SetEase(Ease::Linear);
    x.v = 4;  // changed after the tween was made, before its first step
    // Making a tween writes nothing by itself; that is left to its steps.
    EXPECT_EQ(x.writes, 0);
    Frames(30);
    EXPECT_NEAR(x.v, 7.f, 1e-3f);  // halfway from 4 to 10
}

TEST_F(TweenTest, UnsetEaseFollowsTheServiceDefault) {
    const struct {
        // Unset has to come first, because a default set in one round stays for the next. At half
        // time OutQuad gives 1 - 0.5^2 = 0.75 and InQuad 0.5^2 = 0.25.
        Ease defaultEase;
        float expectedAtHalf;
    } cases[] = {{Ease::Unset, 0.75f}, {Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}};
    for (auto c : cases) {
        if (c.defaultEase != Ease::Unset) Tweens::SetDefaultEase(c.defaultEase);
        Value x;
        x.To(1.f, 1.f);
        Frames(30);
        EXPECT_NEAR(x.v, c.expectedAtHalf, 1e-3f) << Eases::Name(c.defaultEase);
        // The tween is only half done and writes through x, which goes out of scope at the end of
        // this round.
        Tweens::KillAll();
    }
    Tweens::Reset();
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    Value restart, yoyo, endless;
    int restartDone = 0, yoyoDone = 0, starts = 0;
    restart.To(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; }).OnStart([&] {
        ++starts;
    });
    yoyo.To(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
    Tween forever = endless.To(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);

    Frames(29);
    EXPECT_GT(restart.v, 0.9f);
    Frames(2);  // past the end of the first loop: restart jumps back, yoyo turns
    // Frame 31 is 1/30 into the second loop: restart is near 0.03 and yoyo near 0.97.
    EXPECT_LT(restart.v, 0.1f);
    EXPECT_GT(yoyo.v, 0.9f);
    Frames(14);  // 0.75 s
    EXPECT_NEAR(restart.v, 0.5f, 1e-3f);
    EXPECT_NEAR(yoyo.v, 0.5f, 1e-3f);
    Frames(15);  // 1 s: both done
    EXPECT_FLOAT_EQ(restart.v, 1.f);
    // With two yoyo loops the second one leads back, so the tween completes at its start value.
    EXPECT_FLOAT_EQ(yoyo.v, 0.f);
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(starts, 1);

    Frames(600);
    EXPECT_TRUE(forever.IsActive());
    Frames(15);  // 10.25 s: a quarter... of a loop is 0.5 into the loop
    // 675 frames in all are 11.25 s, or 22.5 loops of half a second.
    EXPECT_NEAR(endless.v, 0.5f, 1e-2f);
}

TEST_F(TweenTest, KillWithoutCompleteRunsNoCallbackAndLeavesTheValue) {
    Value x;
    int completed = 0;
    Tween t = x.To(1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    t.Kill();
    const float at = x.v;
    Frames(60);
    EXPECT_FLOAT_EQ(x.v, at);
    EXPECT_NEAR(at, 0.5f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // already dead: nothing happens
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Value x, waiting;
    int completed = 0, started = 0;
    Tween t = x.To(1.f, 1.f).OnComplete([&] { ++completed; });
    Frames(10);
    t.Kill(true);
    // Written by the kill itself, without waiting for another frame.
    EXPECT_FLOAT_EQ(x.v, 1.f);
    EXPECT_EQ(completed, 1);
    Tween w = waiting.To(5.f, 1.f).OnStart([&] { ++started; }).OnComplete([&] { ++completed; });
    w.Kill(true);  // not started yet: still ends at its end value
    EXPECT_FLOAT_EQ(waiting.v, 5.f);
    EXPECT_EQ(completed, 2);
    // Completing a tween that had not started runs its OnStart too.
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(w.IsActive());
}

TEST_F(TweenTest, KillAllCountsAndCompletesOnlyWhenAsked) {
    Value a, b, c;
    int callbacks = 0;
    a.To(1.f, 1.f).OnComplete([&] { ++callbacks; });
    b.To(1.f, 1.f).SetLoops(-1);
    Tweens::DelayedCall(1.f, [&] { ++callbacks; });
    Tweens::CreateSequence().Append(c.To(1.f, 0.f)).Append(c.To(2.f, 1.f).OnComplete([&] { ++callbacks; }));
    // The four are a, b, the delayed call and the sequence; the two steps belong to their sequence
    // and are not counted separately.
    EXPECT_EQ(Tweens::KillAll(), 4);  // made this frame, not stepped yet: still counted
    // Two seconds is longer than the killed one-second items needed, so a callback that survived
    // would show up.
    Frames(120);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::KillAll(), 0);

    a.To(1.f, 1.f).OnComplete([&] { ++callbacks; });
    Tweens::DelayedCall(1.f, [&] { ++callbacks; });
    Frames(1);
    // With true the items complete on the spot: both callbacks run and a takes its end value after
    // a single frame.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FLOAT_EQ(a.v, 1.f);
}

TEST_F(TweenTest, DelayedCallsCountUnscaledTime) {
    // Stops game time, so the delayed call can come due only by unscaled time, while the ordinary
    // tween stays at its start.
    Time::SetTimeScale(0);
    Value scaled;
    int calls = 0;
    Tweens::DelayedCall(0.25f, [&] { ++calls; });
    scaled.To(1.f, 0.5f);
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(1);  // 15 frames = 0.25 s
    EXPECT_EQ(calls, 1);
    Frames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(scaled.v, 0.f);  // game time stands still
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    SceneObject* o = SceneObject::Create("mover");
    int callbacks = 0, fadeWrites = 0;
    // The two tweens are tied to the object in different ways: move through its rect, fade through
    // the object passed as the first argument.
    Tween move = Tweens::AnchorPosX(o->Rect(), 100.f, 1.f).OnComplete([&] { ++callbacks; });
    Tween fade = Tweens::Float(
        o, [] { return 1.f; }, [&](float) { ++fadeWrites; }, 0.f, 1.f);
    Frames(10);
    SceneObject::Destroy(o);
    Frames(1);
    // Read one frame after the destroy, so the comparison below covers the frames from then on.
    const int writesAtDestroy = fadeWrites;
    EXPECT_GT(writesAtDestroy, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Frames(120);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(fadeWrites, writesAtDestroy) << "the setter is never called once its object is gone";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAtOnce) {
    Value x;
    x.v = 7;
    x.To(10.f, 1.f).SetEase(Ease::Linear).From(2.f);
    EXPECT_FLOAT_EQ(x.v, 2.f);  // before any frame
    Frames(30);
    // Halfway from 2 to 10; the 7 that x held before plays no part.
    EXPECT_NEAR(x.v, 6.f, 1e-3f);

    Value z;
    // The tween drives a float, so a Vec2 start value is refused with a log line and z keeps its
    // 0.
    z.To(1.f, 1.f).From(Vec2{1, 2});
    EXPECT_TRUE(LogContains("From() with a value of another type"));
    EXPECT_FLOAT_EQ(z.v, 0.f);
}

TEST_F(TweenTest, ThrowingCallbacksAndSettersStopOnlyThemselves) {
    Value good, chained;
    int after = 0;
    // Ended by its throw: it would last a full second, yet no tween is active after 31 frames.
    Tweens::To([] { return 0.f; }, [](const float&) { throw std::runtime_error("bad setter"); }, 1.f, 1.f);
    good.To(1.f, 0.5f)
        .OnComplete([&] {
            chained.To(3.f, 0.f);  // a tween made inside a callback starts on the next step
            throw std::runtime_error("bad callback");
        })
        .OnStart([&] { ++after; });
    Frames(30);
    EXPECT_TRUE(LogContains("bad setter"));
    EXPECT_TRUE(LogContains("bad callback"));
    EXPECT_FLOAT_EQ(good.v, 1.f);
    // The callback ran in frame 30, so even a zero-length tween made there has to wait for frame
    // 31.
    EXPECT_FLOAT_EQ(chained.v, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(chained.v, 3.f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShortcutsDriveTheirLayoutValue) {
    SceneObject* o = SceneObject::Create("element");
    LayoutRect& r = o->Rect();
    // The LocalRotateZ case turns from here to 10 by the shorter way. It expects 370, not 10,
    // because the angle is not wrapped at 360.
    r.localEulerAngles.z = 350;
    const struct {
        const char* name;
        std::function<Tween()> make;
        std::function<bool()> reached;
    } cases[] = {
        {"AnchorPos",
         [&] {
             return Tweens::AnchorPos(r, {10, 20}, 0.5f);
         },
         [&] {
             return r.anchorOffset == Vec2{10, 20};
         }},
        {"AnchorMin",
         [&] {
             return Tweens::AnchorMin(r, {1, 0}, 0.5f);
         },
         [&] {
             return r.anchorMin == Vec2{1, 0};
         }},
        {"AnchorMax",
         [&] {
             return Tweens::AnchorMax(r, {1, 1}, 0.5f);
         },
         [&] {
             return r.anchorMax == Vec2{1, 1};
         }},
        {"PivotY", [&] { return Tweens::PivotY(r, 0.f, 0.5f); },
         [&] {
             return r.pivot == Vec2{0.5f, 0};
         }},
        {"ExtraSize",
         [&] {
             return Tweens::ExtraSize(r, {300, 40}, 0.5f);
         },
         [&] {
             return r.extraSize == Vec2{300, 40};
         }},
        {"Scale", [&] { return Tweens::Scale(r, 0.9f, 0.5f); },
         [&] {
             return r.localScale == Vec3{0.9f, 0.9f, 0.9f};
         }},
        {"LocalRotateZ", [&] { return Tweens::LocalRotateZ(r, 10.f, 0.5f); },
         [&] { return std::abs(r.localEulerAngles.z - 370.f) < 1e-3f; }},
    };
    // The cases share r and run one after another. Each tween lasts 0.5 s, so 30 frames bring it
    // to its end before the next is made.
    for (auto& c : cases) {
        c.make().SetEase(Ease::Linear);
        Frames(30);
        EXPECT_TRUE(c.reached()) << c.name;
    }
    // Shortest way: 350 -> 10 passes through 360, not back through 180.
    r.localEulerAngles.z = 350;
    Tweens::LocalRotateZ(r, 10.f, 1.f).SetEase(Ease::Linear);
    Frames(30);
    // Half of the one-second turn from 350 to 370.
    EXPECT_NEAR(r.localEulerAngles.z, 360.f, 1e-2f);
    // Local position moves the pivot in the parent's space.
    Tweens::LocalMoveX(r, 42.f, 0.2f);
    // 0.2 s at 60 frames per second.
    Frames(12);
    EXPECT_NEAR(r.LocalPosition().x, 42.f, 1e-3f);
}

TEST_F(TweenTest, TimeCountsFromTheFrameTheTweenWasMadeIn) {
    auto* c = SceneObject::Create("starter")->AddComponent<StartsOnFirstFrame>();
    // Start runs in this frame and makes the tween, so the frame counts as time 0 and none of the
    // half second has passed yet.
    Frames(1);
    const uint64_t madeIn = Time::FrameCount();
    EXPECT_FLOAT_EQ(c->value, 0.f);  // shows its start value in its first frame
    Frames(29);
    // 29 of the 30 frames have passed; finishing here would mean that the first frame had been
    // counted.
    EXPECT_EQ(c->tweenDoneFrame, 0u);
    Frames(1);
    EXPECT_EQ(c->tweenDoneFrame, madeIn + 30);
    EXPECT_EQ(c->waitDoneFrame, c->tweenDoneFrame);  // in step with a routine's wait of the same length
    EXPECT_FLOAT_EQ(c->value, 1.f);
}
