/*
 * Feeds presses, moves, releases, keys and text to an InputQueue and checks what Input shows frame
 * by frame. Each Apply hands over one frame's worth; an event that would hide an earlier phase of
 * the same finger waits for a later Apply. Input is shared by the whole program, so it is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/sdl/InputQueue.h"

namespace {
std::vector<TouchPhase> Frame(InputQueue& _q) {
    _q.Apply();
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::Touches()) out.push_back(t.phase);
    return out;
}
using P = std::vector<TouchPhase>;

class InputQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    InputQueue q;
};

TEST_F(InputQueueTest, APressAndReleaseInOneFrameStillShowBothPhases) {
    q.Press(0, {10, 10});
    q.Release(0, {10, 10});
    EXPECT_EQ(Frame(q), P{TouchPhase::Began});
    EXPECT_EQ(Frame(q), P{TouchPhase::Ended});
    EXPECT_EQ(Frame(q), P{});
}

TEST_F(InputQueueTest, PhasesFollowTheFingerWithDeltas) {
    q.Press(0, {10, 10});
    EXPECT_EQ(Frame(q), P{TouchPhase::Began});
    EXPECT_EQ(Frame(q), P{TouchPhase::Stationary});
    q.Move(0, {15, 30});
    EXPECT_EQ(Frame(q), P{TouchPhase::Moved});
    // The delta is taken from the last position shown: 15 - 10 and 30 - 10.
    EXPECT_EQ(Input::Touches()[0].deltaPosition, (Vec2{5, 20}));
    q.Release(0, {15, 30});
    EXPECT_EQ(Frame(q), P{TouchPhase::Ended});
    EXPECT_EQ(Frame(q), P{});
}

TEST_F(InputQueueTest, ASecondTapOfTheSameFingerWaitsForTheFirstToEnd) {
    q.Press(0, {1, 1});
    q.Release(0, {1, 1});
    q.Press(0, {50, 50});
    q.Release(0, {50, 50});
    // Four events of one finger take four frames, and the second tap keeps its own position.
    EXPECT_EQ(Frame(q), P{TouchPhase::Began});
    EXPECT_EQ(Frame(q), P{TouchPhase::Ended});
    EXPECT_EQ(Frame(q), P{TouchPhase::Began});
    EXPECT_EQ(Input::Touches()[0].position, (Vec2{50, 50}));
    EXPECT_EQ(Frame(q), P{TouchPhase::Ended});
}

TEST_F(InputQueueTest, FingersKeepTheirIdsAndCancelEndsThem) {
    q.Press(0, {1, 1});
    // An id is taken as soon as the press is queued, before Apply has run.
    EXPECT_EQ(q.FreeFingerId(), 1);
    q.Press(1, {2, 2});
    EXPECT_EQ(Frame(q), (P{TouchPhase::Began, TouchPhase::Began}));
    q.CancelAll();
    EXPECT_EQ(Frame(q), (P{TouchPhase::Canceled, TouchPhase::Canceled}));
    EXPECT_EQ(Frame(q), P{});
    EXPECT_EQ(q.FreeFingerId(), 0);
}

TEST_F(InputQueueTest, KeysAndTextLastOneFrame) {
    q.Key(KeyCode::Escape);
    q.Text("ab");
    q.Text("c");
    Input::BeginFrame();
    q.Apply();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Texts queued for the same frame are joined in the order they came.
    EXPECT_EQ(Input::TextTyped(), "abc");
    Input::BeginFrame();
    q.Apply();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::TextTyped(), "");
}
}  // namespace
