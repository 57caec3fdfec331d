/*
 * Checks when routines started on a component go on, what they hold while they wait and what ends
 * them. StartRoutine runs the body at once up to its first wait; from then on it is resumed by the
 * frames the tests step. The order is read from a shared list of steps, or from a counter the
 * routine advances through a pointer, so those variables must outlive the frames that are run.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

namespace {
struct Host : Component {};

class RoutineTest : public TestWorld {
  protected:
    Host* host = nullptr;
    std::vector<std::string> steps;
    void SetUp() override {
        TestWorld::SetUp();
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    Routine Child(bool _wait) {
        steps.push_back("child");
        if (_wait) co_await NextFrame{};
        steps.push_back("child end");
    }
    Routine Parent(bool _childWaits) {
        steps.push_back("parent");
        // The child runs at once up to its first wait. The frame number noted afterwards shows
        // whether the caller lost a frame to it.
        co_await Child(_childWaits);
        steps.push_back("parent after child @" + std::to_string(Time::FrameCount()));
    }
};
}  // namespace

TEST_F(RoutineTest, ChildThatDoesNotWaitLetsTheCallerGoOnInTheSameFrame) {
    Frames(1);
    const auto frame = Time::FrameCount();
    host->StartRoutine(Parent(false));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent", "child", "child end",
                                               "parent after child @" + std::to_string(frame)}));
}

TEST_F(RoutineTest, ChildThatWaitsResumesTheCallerWhenItEnds) {
    host->StartRoutine(Parent(true));
    // Both bodies have begun, and the parent is held by the child's NextFrame.
    EXPECT_EQ(steps.size(), 2u);
    Frames(1);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[3], "parent after child @1");
}

TEST_F(RoutineTest, WaitsTable) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(int*)> make;
        int framesToRun;
        int expected;  // times the counter advanced
    };
    // Takes a function that makes the wait, so each turn of the loop awaits a fresh one. The
    // routine reads it from the closure, not from its own frame, so the closure must live as long
    // as the routine runs; cases keeps it through the frames below.
    auto counter = [](auto wait) {
        return [wait](int* n) -> Routine {
            for (;;) {
                co_await wait();
                ++*n;
            }
        };
    };
    std::vector<Case> cases = {
        {"next frame", 1, counter([] { return NextFrame{}; }), 5, 5},
        {"game seconds", 1, counter([] { return Seconds{0.5f}; }), 60, 2},
        {"game seconds frozen", 0, counter([] { return Seconds{0.1f}; }), 60, 0},
        {"until", 1,
         [](int* n) -> Routine {
             Until tenth{[] { return Time::FrameCount() >= 10; }};
             co_await tenth;
             ++*n;
         },
         30, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset engine. The counter n lives for one turn only, so no
        // routine of an earlier case may go on and write to it.
        Engine::Reset();
        Time::SetFixedFrameStep(Step);
        Time::SetTimeScale(c.timeScale);
        auto* h = SceneObject::Create("h")->AddComponent<Host>();
        int n = 0;
        h->StartRoutine(c.make(&n));
        Frames(c.framesToRun);
        EXPECT_EQ(n, c.expected);
    }
}

TEST_F(RoutineTest, ACaptureOfAnUntilWaitIsReleasedOnceWhenTheWaitEnds) {
    // A shared_ptr fits inside std::function and a long string does not: both ways of keeping one.
    auto token = std::make_shared<int>(0);
    const std::string name(64, 'x');
    bool open = false;
    // What the routine needs comes in as parameters, which are kept in its frame. A capture would
    // stay in the lambda, a temporary that is gone after this statement.
    host->StartRoutine([](std::shared_ptr<int> _t, std::string _n, bool* _open) -> Routine {
        Until set{[_t] { return *_t > 0; }};
        co_await set;
        Until opened{[_n, _open] { return *_open && !_n.empty(); }};
        co_await opened;
    }(token, name, &open));
    Frames(2);
    EXPECT_EQ(token.use_count(), 3);  // here, the routine's frame and the waiting predicate
    *token = 1;
    Frames(2);
    // The variable set is still in scope in the routine, yet its predicate's copy is gone: the
    // count falls from 3 to 2 when the wait ends, not when the routine does.
    EXPECT_EQ(token.use_count(), 2);  // the routine still holds its parameter
    open = true;
    Frames(2);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingOfTheSameFrame) {
    struct Drawer : Backend {
        std::vector<std::string>* steps;
        void Draw() override { steps->push_back("draw"); }
    } drawer;
    drawer.steps = &steps;
    Engine::SetBackend(&drawer);
    host->StartRoutine([](std::vector<std::string>* s) -> Routine {
        co_await EndOfFrame{};
        s->push_back("end of frame");
        co_await EndOfFrame{};
        s->push_back("end of next frame");
    }(&steps));
    Frames(2);
    // The engine was given the address of a local, so it is taken off before drawer goes out of
    // scope.
    Engine::SetBackend(nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"draw", "end of frame", "draw", "end of next frame"}));
}

TEST_F(RoutineTest, RoutineStopsWithItsOwnersObject) {
    int n = 0;
    auto handle = host->StartRoutine([](int* c) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*c;
        }
    }(&n));
    Frames(3);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(handle.IsRunning());
    SceneObject::Destroy(host->Owner());
    Frames(1);  // the object lives to the end of this frame's update phase, so the routine runs once more
    EXPECT_EQ(n, 4);
    Frames(3);
    EXPECT_EQ(n, 4);
    // The handle can still be asked after both the routine and its owner are gone.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ExceptionInANestedRoutineEndsThatRoutineOnly) {
    int other = 0;
    host->StartRoutine([](int* c) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*c;
        }
    }(&other));
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("nested failure");
    };
    // The throw comes after a wait, so it happens while a frame resumes the child and not inside
    // StartRoutine. The awaiting routine doesn't catch it and ends too; the counter on the same
    // host must still reach 3.
    auto handle = host->StartRoutine([](auto t) -> Routine { co_await t(); }(thrower));
    Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(LogContains("nested failure"));
    EXPECT_EQ(other, 3);
}

TEST_F(RoutineTest, AwaitingAnAsyncOperation) {
    SceneManager::Register("Later", [](Scene&) {});
    // A load without a mode replaces the scene, which would take the host and its waiting routine
    // along.
    host->Owner()->KeepAcrossScenes();
    uint64_t resumedAt = 0;
    host->StartRoutine([](uint64_t* at) -> Routine {
        auto op = SceneManager::LoadInBackground("Later");
        co_await Await(op);
        *at = Time::FrameCount();
    }(&resumedAt));
    Frames(4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Later");
    // Still 0 if the routine never got past the wait.
    EXPECT_GT(resumedAt, 0u);
}
