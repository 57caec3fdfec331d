// One frame of the motion demo with many cars on the street and every control shrinking or growing
// back: the game's own CPU per frame (update, routines, tweens; no backend, so nothing is drawn) and,
// as draw_list=1, with the interface's draw list built as well. Cars: 50 by default (the argument).
// Every control is pressed and let go in turn, every 6 frames (its 0.1 s shrink), so a shrink tween
// runs on each of them all the time. Frames use a fixed 1/60 s step.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/MotionDemo.h"
#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/ButtonShrinkOnClick.h"
#include "game/effects/ToggleShrinkOnClick.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

namespace {
constexpr float Step = 1.f / 60.f;

void Frame(benchmark::State& _state, bool _drawList) {
    const int cars = static_cast<int>(_state.range(0));
    Engine::Reset();
    Log::SetSink([](LogLevel, std::string_view) {});
    Time::SetFixedFrameStep(Step);
    Screen::SetSize(1080, 1920);
    ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
    SceneManager::Register(SceneNames::MotionDemo, [cars](Scene&) { MotionDemo::Build(cars, 0.f); });
    SceneManager::LoadScene(SceneNames::MotionDemo);
    Engine::RunFrames(6 * 60, Step);  // every car past its start-up delay and on its way

    std::vector<ButtonShrinkOnClick*> buttons = FindAll<ButtonShrinkOnClick>(true);
    std::vector<ToggleShrinkOnClick*> toggles = FindAll<ToggleShrinkOnClick>(true);
    const PointerEvent touch;
    DrawList list;
    int frame = 0;
    bool down = false;
    for (auto _ : _state) {
        if (frame++ % 6 == 0) {
            down = !down;
            for (auto* b : buttons) down ? b->OnPointerDown(touch) : b->OnPointerUp(touch);
            for (auto* t : toggles) down ? t->OnPointerDown(touch) : t->OnPointerUp(touch);
        }
        Engine::Frame(Step);
        if (_drawList) {
            list.Clear();
            UI::BuildDrawList(list);
            benchmark::DoNotOptimize(list.Commands().data());
        }
    }
    int patrolling = 0;
    for (auto* p : FindAll<AnimPatrolWithCut>())
        if (p->seq.IsActive()) ++patrolling;
    _state.counters["patrolling"] = patrolling;
    _state.counters["shrinking"] = static_cast<double>(buttons.size() + toggles.size());
    _state.counters["tweens"] = Tweens::ActiveCount();
    _state.counters["draw_list"] = _drawList ? 1 : 0;
    Engine::Reset();
    Log::SetSink(nullptr);
}

void BM_MotionDemoFrame(benchmark::State& _state) {
    Frame(_state, false);
}
void BM_MotionDemoFrameWithDrawList(benchmark::State& _state) {
    Frame(_state, true);
}
}  // namespace

BENCHMARK(BM_MotionDemoFrame)->Arg(50)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotionDemoFrameWithDrawList)->Arg(50)->Unit(benchmark::kMicrosecond);
