// Animation controller: boolean parameters pick the state, time in a state runs at the playback speed.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Animator.h"

namespace {
// Drives one animator through two states and checks that the loading flag picks the current one,
// that a change of state restarts the state time, and that speed scales how fast that time grows.
class AnimatorTest : public UiWorld {};
}  // namespace

TEST_F(AnimatorTest, ParametersChooseStatesAndSpeedScalesTime) {
    SceneObject* o = SceneObject::Create("arrow");
    Animator* a = o->AddComponent<Animator>();
    std::vector<std::string> entered;
    float lastPose = -1;
    a->AddState({"loading", [](const Animator& _a) { return _a.GetBool("loading"); },
                 [&](Animator&, float _t) { lastPose = _t; },
                 [&](Animator&) { entered.push_back("loading"); }});
    // With an empty condition this is the state to fall back on while the loading flag is unset or
    // false.
    a->AddState({"idle",
                 {},
                 [&](Animator&, float _t) { lastPose = _t; },
                 [&](Animator&) { entered.push_back("idle"); }});
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_FALSE(a->GetBool("never set"));

    Frames(30);
    EXPECT_NEAR(a->StateTime(), 30 * Step, 1e-4);
    EXPECT_NEAR(lastPose, a->StateTime(), 1e-6);
    a->SetBool("loading", true);
    EXPECT_EQ(a->CurrentState(), "loading");
    EXPECT_EQ(a->StateTime(), 0);
    a->SetBool("loading", true);  // same state: time goes on
    a->speed = 2;
    // 15 frames of 1/60 s at speed 2 give 0.5 s, counted from the 0 set on entry.
    Frames(15);
    EXPECT_NEAR(a->StateTime(), 0.5f, 1e-4);
    a->speed = 0;  // paused
    Frames(10);
    EXPECT_NEAR(a->StateTime(), 0.5f, 1e-4);
    a->SetBool("loading", false);
    EXPECT_EQ(entered, (std::vector<std::string>{"idle", "loading", "idle"}));
}
