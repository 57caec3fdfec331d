#include <functional>
#include <limits>

#include "platform/core/Input.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace {
constexpr double Longest = 0.09;

struct Host : Component {
    bool wantFrames = false;
    void Update() override {
        if (wantFrames) Engine::WantNextFrame();
    }
};

Routine WaitFrames() {
    while (true) co_await NextFrame{};
}
Routine WaitSeconds(float _seconds) {
    co_await Seconds{_seconds};
}
Routine WaitUntil(std::function<bool()> _condition) {
    Until done{std::move(_condition)};
    co_await done;
}

class QuietFramesTest : public TestWorld {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        TestWorld::SetUp();
        NewHost();
    }
    // A fresh host: the old one's routines end with it.
    void NewHost() {
        if (host) SceneObject::Destroy(host->Owner());
        host = SceneObject::Create("host")->AddComponent<Host>();
        Frames(1);
    }
};
}  // namespace

// After a frame the loop may wait for input only as long as nothing under way needs a frame sooner.
TEST_F(QuietFramesTest, TheLoopWaitsOnlyWhileNothingIsUnderWay) {
    struct Case {
        const char* what;
        std::function<void(Host&)> start;
        double quiet;
    };
    float value = 0;
    const Case cases[] = {
        {"nothing under way", [](Host&) {}, Longest},
        {"a tween",
         [&](Host&) { Tweens::To([&] { return value; }, [&](float _v) { value = _v; }, 1.f, 5.f); }, 0},
        {"a routine waiting frame by frame", [](Host& _host) { _host.StartRoutine(WaitFrames()); }, 0},
        {"a routine waiting on a condition",
         [](Host& _host) { _host.StartRoutine(WaitUntil([] { return false; })); }, 0},
        {"a routine on a timer due soon", [](Host& _host) { _host.StartRoutine(WaitSeconds(0.05f)); }, 0.05},
        {"a routine on a long timer", [](Host& _host) { _host.StartRoutine(WaitSeconds(10)); }, Longest},
        {"a component asking for frames", [](Host& _host) { _host.wantFrames = true; }, 0},
        {"a finger down",
         [](Host&) {
             Touch t;
             t.phase = TouchPhase::Stationary;
             Input::SetTouches({t});
         },
         0},
    };
    for (const Case& c : cases) {
        c.start(*host);
        // What the frame started: the routine has taken its first wait, the tween its first step.
        Engine::Frame(Step);
        if (c.quiet == 0 || c.quiet == Longest)
            EXPECT_EQ(Engine::QuietSeconds(Longest), c.quiet) << c.what;
        else
            EXPECT_NEAR(Engine::QuietSeconds(Longest), c.quiet - Step, 1e-4) << c.what;
        // Put back for the next case.
        Tweens::Reset();
        Input::SetTouches({});
        NewHost();
    }
}
