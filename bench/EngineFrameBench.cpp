// One headless frame of a busy scene: 10,000 objects each with an updating component, 1,000 running
// tweens and 1,000 routines. Frames run at a fixed step, as in tests and scripted play.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Two benchmarks time the same scene and differ only in what its routines wait for, so comparing
// them shows what resuming 1,000 routines every frame adds. Frame builds the scene, times
// Engine::Frame alone, reads the counters and resets the engine.
constexpr int ObjectCount = 10000;
constexpr int TweenCount = 1000;
constexpr int RoutineCount = 1000;

class Drifter : public Component {
  public:
    float phase = 0;

  protected:
    void Update() override {
        phase += Time::DeltaTime();
        // One subtraction keeps phase at or below 1 only while a frame's step is no longer than 1.
        if (phase > 1) phase -= 1;
        Rect().anchorOffset.x = phase;
    }
};

Routine EveryFrame() {
    while (true) co_await NextFrame{};
}
// At 1/60 s a frame, 1,000 s is about 60,000 frames, so these routines stay asleep through a
// shorter run.
Routine LongWait() {
    while (true) co_await Seconds{1000.f};
}

void BuildScene(bool _routinesEveryFrame) {
    Engine::Reset();
    Time::SetFixedFrameStep(1.f / 60.f);
    SceneObject* root = SceneObject::Create("Root");
    for (int i = 0; i < ObjectCount; ++i) {
        SceneObject* o = SceneObject::Create("Object", root);
        auto* d = o->AddComponent<Drifter>();
        // Both counts start at i = 0, so the first 1,000 objects carry a tween and a routine.
        // Endless loops keep the tweens running however many frames are timed.
        if (i < TweenCount)
            Tweens::Scale(o->Rect(), 0.5f, 1.f + static_cast<float>(i % 7) * 0.1f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
        if (i < RoutineCount) d->StartRoutine(_routinesEveryFrame ? EveryFrame() : LongWait());
    }
    Engine::RunFrames(2);  // Awake and Start behind us
}

void Frame(benchmark::State& _state, bool _routinesEveryFrame) {
    BuildScene(_routinesEveryFrame);
    for (auto _ : _state) Engine::Frame(1.f / 60.f);
    // Read before the reset, while the scene's tweens and routines still exist.
    _state.counters["tweens"] = Tweens::ActiveCount();
    _state.counters["routines"] = static_cast<double>(RoutineScheduler::RunningCount());
    Engine::Reset();
}

void BM_FrameRoutinesWaitingOneFrame(benchmark::State& _state) {
    Frame(_state, true);
}
void BM_FrameRoutinesWaitingSeconds(benchmark::State& _state) {
    Frame(_state, false);
}
}  // namespace

BENCHMARK(BM_FrameRoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);
