/*
 * Plays sequences of tweens on simulated frames and checks values and callbacks at chosen moments.
 * Append puts a step after what is already there, Join runs one together with the step before it,
 * and the sequence then drives its steps through loops, kills and lost targets. The expected
 * numbers rest on 60 frames per second, so Frames(30) is half a second, and on linear easing,
 * which puts a value at its midpoint at half time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenShortcuts.h"
#include "support/TestWorld.h"

namespace {
struct Value {
    float v = 0;
    // The lambdas hold this, so a Value must stay where it is for as long as its tween runs.
    Tween To(float _end, float _duration) {
        return Tweens::To([this] { return v; }, [this](const float& _x) { v = _x; }, _end, _duration)
            .SetEase(Ease::Linear);
    }
};

class SequenceTest : public TestWorld {};
}  // namespace

TEST_F(SequenceTest, AppendWaitsJoinRunsWithThePreviousStep) {
    Value a, b, c;
    int cStarted = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(a.To(1.f, 0.5f)).Join(b.To(2.f, 0.5f)).Append(c.To(3.f, 0.5f).OnStart([&] { ++cStarted; }));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Frames(15);
    EXPECT_NEAR(a.v, 0.5f, 1e-3f);
    EXPECT_NEAR(b.v, 1.f, 1e-3f);  // joined: runs with a
    EXPECT_FLOAT_EQ(c.v, 0.f);
    EXPECT_EQ(cStarted, 0);
    Frames(30);
    EXPECT_FLOAT_EQ(a.v, 1.f);
    EXPECT_FLOAT_EQ(b.v, 2.f);
    // 45 frames are 0.75 s, the middle of the second step, which runs from 0.5 s to 1 s.
    EXPECT_NEAR(c.v, 1.5f, 1e-3f);
    EXPECT_EQ(cStarted, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(c.v, 3.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopSetsStepsBackAndReplaysThem) {
    // A patrol: move out, jump (zero-length step), move on; endless.
    Value x;
    int outStarts = 0, onDone = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(x.To(10.f, 0.5f).OnStart([&] { ++outStarts; }))
        .Append(x.To(100.f, 0.f))
        .Append(x.To(110.f, 0.5f).OnComplete([&] { ++onDone; }));
    s.SetLoops(-1);
    Frames(30);
    EXPECT_FLOAT_EQ(x.v, 100.f);  // the first step ends and the jump happens at the same moment
    Frames(1);
    // One frame is 1/30 of a half-second step, so x has moved 10/30 on from 100.
    EXPECT_NEAR(x.v, 100.f + 10.f / 30.f, 1e-3f);
    Frames(28);
    EXPECT_NEAR(x.v, 110.f - 10.f / 30.f, 1e-3f);
    EXPECT_EQ(onDone, 0);
    Frames(2);  // over the loop's end: the last step completes, the timeline starts again from 0
    EXPECT_EQ(onDone, 1);
    // Frame 61 is one frame into the second loop. The first step runs again from the 0 it captured
    // at first, not from the 110 where x stood.
    EXPECT_NEAR(x.v, 10.f / 30.f, 1e-3f);
    Frames(14);
    EXPECT_NEAR(x.v, 5.f, 1e-3f);
    Frames(46);
    EXPECT_EQ(onDone, 2);     // step completions fire every loop
    EXPECT_EQ(outStarts, 1);  // start fires once
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    Value a, b;
    Sequence s = Tweens::CreateSequence();
    s.Append(a.To(1.f, 0.5f)).Append(b.To(1.f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_FLOAT_EQ(a.v, 1.f);
    EXPECT_FLOAT_EQ(b.v, 1.f);
    Frames(15);  // back through the second step first
    EXPECT_NEAR(b.v, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(a.v, 1.f);
    Frames(30);
    EXPECT_FLOAT_EQ(b.v, 0.f);
    // 45 frames back on a timeline of 60 leave 0.25 s, the middle of the first step.
    EXPECT_NEAR(a.v, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(a.v, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KilledSequenceFiresNothingAndLostTargetEndsIt) {
    Value a;
    int callbacks = 0;
    Sequence s = Tweens::CreateSequence();
    Tween step = a.To(1.f, 0.5f).OnComplete([&] { ++callbacks; });
    s.Append(step).Append(a.To(2.f, 0.5f).OnComplete([&] { ++callbacks; }));
    s.OnComplete([&] { ++callbacks; });
    Frames(10);
    EXPECT_TRUE(step.IsActive());
    s.Kill();
    EXPECT_FALSE(step.IsActive());  // steps end with their sequence
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    // 10 of the step's 30 frames were played, so a stopped near 0.33.
    EXPECT_LT(a.v, 0.5f);

    SceneObject* o = SceneObject::Create("car");
    Sequence patrol = Tweens::CreateSequence();
    patrol.Append(Tweens::AnchorPosX(o->Rect(), 100.f, 0.5f).OnComplete([&] { ++callbacks; }));
    patrol.SetLoops(-1);
    Frames(10);
    SceneObject::Destroy(o);
    Frames(60);
    // Endless loops do not keep a sequence alive once the target of its step is gone.
    EXPECT_FALSE(patrol.IsActive());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceTest, StepsCaptureStartValuesWhenTheirTimeComes) {
    Value x;
    Value wait;
    Tweens::CreateSequence().Append(wait.To(1.f, 0.5f)).Append(x.To(10.f, 0.5f));
    Frames(15);
    x.v = 4;  // set by something else before the step starts
    Frames(30);
    // 45 frames in, x is halfway from 4 to 10. A start value taken when the step was added would
    // give 5.
    EXPECT_NEAR(x.v, 7.f, 1e-3f);
}

TEST_F(SequenceTest, StartedOrNestedTweensAreNotAdded) {
    Value a;
    Tween running = a.To(1.f, 1.f);
    Frames(1);
    Sequence s = Tweens::CreateSequence();
    // This tween has already played a frame on its own, so the sequence refuses it: the duration
    // stays 0 and the tween runs on by itself.
    s.Append(running);
    EXPECT_TRUE(LogContains("Tween sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    Frames(10);
    EXPECT_GT(a.v, 0.f);  // still driven on its own
}

TEST_F(SequenceTest, PatrolCycleKeepsItsTimingAcrossLoops) {
    // Leave the parking place (move and grow together), drive, cut, drive, park (move and shrink), idle.
    Value x, scale;
    scale.v = 0.7f;
    int plays = 0, parked = 0, idleDone = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(x.To(100.f, 1.f).OnStart([&] { ++plays; }))
        .Join(scale.To(1.f, 1.f))
        .Append(x.To(300.f, 2.f))
        .Append(x.To(1500.f, 0.f))
        .Append(x.To(1800.f, 6.f))
        .Append(x.To(0.f, 1.f).OnComplete([&] { ++parked; }))
        .Join(scale.To(0.7f, 1.f))
        .Append(x.To(0.f, 4.f).SetEase(Ease::Unset).OnComplete([&] { ++idleDone; }));
    s.SetLoops(-1);
    // 1 + 2 + 0 + 6 + 1 + 4. The joined steps add nothing, being as long as the steps they run
    // with.
    EXPECT_FLOAT_EQ(s.Duration(), 14.f);
    const struct {
        // 3.5 s is 0.5 s into the 6 s drive from 1500 to 1800, so x is 1500 + 300 * 0.5 / 6 =
        // 1525. 28.5 s is 0.5 s into the third loop and has to give the same x and scale as 0.5 s,
        // so no drift builds up.
        float at, x, scale;
        int parked, idleDone;
    } checkpoints[] = {
        {0.5f, 50.f, 0.85f, 0, 0},  {2.f, 200.f, 1.f, 0, 0}, {3.5f, 1525.f, 1.f, 0, 0},
        {9.5f, 900.f, 0.85f, 0, 0}, {12.f, 0.f, 0.7f, 1, 0}, {14.5f, 50.f, 0.85f, 1, 1},
        {28.5f, 50.f, 0.85f, 2, 2},
    };
    float now = 0;
    for (auto c : checkpoints) {
        RunSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(x.v, c.x, 1e-2f) << "at " << c.at;
        EXPECT_NEAR(scale.v, c.scale, 1e-3f) << "at " << c.at;
        EXPECT_EQ(parked, c.parked) << "at " << c.at;
        EXPECT_EQ(idleDone, c.idleDone) << "at " << c.at;
    }
    EXPECT_EQ(plays, 1);
}
