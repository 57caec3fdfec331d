/*
 * Runs the game frame by frame and keeps the lists that carry work from one step to a later one.
 * Callbacks queue components and objects to awake, start or be destroyed, and the loop drains
 * those queues at fixed points. A queue is swapped into a local batch before it is walked, so
 * callbacks can add to it meanwhile. The list of all components holds plain pointers instead:
 * removal empties a slot, and the gaps are closed later, once the destroy queues are drained.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/assets/ResourceStore.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/Guard.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

std::vector<Component*>& EngineInternals::AllComponents() {
    static std::vector<Component*> v;
    return v;
}
std::vector<Ref<Component>>& EngineInternals::PendingStart() {
    static std::vector<Ref<Component>> v;
    return v;
}
std::vector<Ref<Component>>& EngineInternals::PendingAwake() {
    static std::vector<Ref<Component>> v;
    return v;
}
std::vector<Ref<SceneObject>>& EngineInternals::PendingDestroy() {
    static std::vector<Ref<SceneObject>> v;
    return v;
}
std::vector<Ref<Component>>& EngineInternals::PendingComponentDestroy() {
    static std::vector<Ref<Component>> v;
    return v;
}

void EngineInternals::FlushAwake() {
    // Components woken here may build more (templates): keep going until the queue is empty.
    while (!PendingAwake().empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(PendingAwake());
        for (auto& r : batch) {
            Component* c = r.Get();
            // A skipped entry is not put back, so a component under a hidden object must be queued
            // again to awake.
            if (!c || c->destroyPending || !c->owner->ShownWithParents()) continue;
            c->CallAwake();
            // Awake may have disabled, hidden or destroyed its own component, so the conditions
            // are tested afresh before OnShown.
            if (c->enabled && c->owner->ShownWithParents() && c->IsAlive()) c->CallShown();
        }
    }
}

// Takes the queue once per call: a component shown during a Start waits for the next frame, and
// RunEachRunning passes over it until then.
void EngineInternals::RunStarts() {
    std::vector<Ref<Component>> batch;
    batch.swap(PendingStart());
    for (auto& r : batch) {
        Component* c = r.Get();
        if (!c || c->started) continue;
        if (!c->IsRunning()) continue;  // queued again when enabled
        c->CallStart();
    }
}

void EngineInternals::RunEachRunning(const char* _what, void (Component::*_call)()) {
    auto& all = AllComponents();
    const size_t n = all.size();
    // The walk goes by index because a callback may add components and move the vector's storage.
    // Null slots belong to removed components.
    for (size_t i = 0; i < n; ++i) {
        Component* c = all[i];
        if (c && c->started && c->IsRunning())
            Guarded(
                _what, [&] { (c->*_call)(); }, c);
    }
}

void EngineInternals::RunUpdates() {
    RunEachRunning("Update", &Component::Update);
}

void EngineInternals::RunFixedSteps() {
    RunEachRunning("FixedStep", &Component::FixedStep);
}

void EngineInternals::RunAfterUpdates() {
    RunEachRunning("AfterUpdate", &Component::AfterUpdate);
}

// Takes ownership out of the parent's or scene's list before DestroyNow, so the object is no
// longer among its siblings while it is torn down. It is freed on return. Null, or an object its
// list does not hold, does nothing.
void EngineInternals::DestroyImmediate(SceneObject* _object) {
    if (!_object) return;
    auto& list = _object->parent ? _object->parent->children : _object->scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == _object; });
    if (it == list.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    owned->DestroyNow();
}

void EngineInternals::RunDestroys() {
    bool any = false;
    // OnHidden, OnRemoved and object teardown may queue further destruction, so this repeats until
    // both queues are empty.
    while (!PendingDestroy().empty() || !PendingComponentDestroy().empty()) {
        any = true;
        std::vector<Ref<Component>> comps;
        comps.swap(PendingComponentDestroy());
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            SceneObject* o = c->owner;
            // OnHidden comes before Invalidate, while the component still counts as alive;
            // OnRemoved follows and goes only to components that had their Awake.
            if (o->shownWithParents) c->CallHidden();
            c->Invalidate();
            if (c->awoken)
                Guarded(
                    "OnRemoved", [&] { c->OnRemoved(); }, c);
            auto& all = AllComponents();
            // Emptying the slot keeps the other indices in place. It must happen before the
            // owner's list lets the component go, or this list would hold a dangling pointer.
            std::replace(all.begin(), all.end(), c, static_cast<Component*>(nullptr));
            std::erase_if(o->components, [&](auto& p) { return p.get() == c; });
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(PendingDestroy());
        for (auto& r : objs) DestroyImmediate(r.Get());
    }
    if (any) RoutineScheduler::RunFramePhase();  // frees routines of the destroyed (they do not resume)
    CompactComponents();
}

void EngineInternals::CompactComponents() {
    auto& all = AllComponents();
    // With 100 slots, 25 empty ones are left alone and 26 trigger the sweep. Lists of 64 or fewer
    // are not swept here, which spares small scenes the counting.
    if (all.size() > 64 && std::count(all.begin(), all.end(), nullptr) > static_cast<long>(all.size() / 4))
        std::erase(all, nullptr);
}

namespace {
struct LoopState {
    Backend* backend = nullptr;
    bool quit = false;
    bool nextFrameWanted = false;
    // One list per FramePhase, indexed by the enum's value; a new phase needs a larger array.
    std::vector<std::function<void()>> hooks[3];
};
LoopState& L() {
    static LoopState s;
    return s;
}
void RunHooks(FramePhase _phase) {
    for (auto& h : L().hooks[static_cast<int>(_phase)]) Guarded("frame hook", h);
}
}  // namespace

namespace Engine {
void SetBackend(Backend* _backend) {
    L().backend = _backend;
}
Backend* GetBackend() {
    return L().backend;
}
void AddHook(FramePhase _phase, std::function<void()> _hook) {
    L().hooks[static_cast<int>(_phase)].push_back(std::move(_hook));
}
void RequestQuit() {
    L().quit = true;
}
bool QuitRequested() {
    return L().quit;
}

void WantNextFrame() {
    L().nextFrameWanted = true;
}

// With _longest at 0.5, a routine due in 2 seconds gives 0.5, one due in 0.2 gives 0.2 and an
// overdue one gives 0. _longest must not be negative.
double QuietSeconds(double _longest) {
    const bool busy = L().nextFrameWanted || Tweens::ActiveCount() > 0 || ResourceStore::PendingCount() > 0 ||
                      SceneManager::IsChangingScene() || !Input::Touches().empty() ||
                      !EngineInternals::PendingStart().empty() || !EngineInternals::PendingAwake().empty();
    if (busy) return 0;
    return std::clamp(RoutineScheduler::SecondsToNextWake(), 0.0, _longest);
}

void Frame(float _realSeconds) {
    // Cleared first, so a request made anywhere in this frame still stands when QuietSeconds is
    // asked after it.
    L().nextFrameWanted = false;
    // Must precede PollInput, or the keys and text just gathered would be wiped.
    Input::BeginFrame();
    if (L().backend) L().backend->PollInput();
    Time::BeginFrame(_realSeconds);
    RunHooks(FramePhase::Input);
    ResourceStore::DeliverCompleted();
    for (int steps = Time::ConsumeFixedSteps(); steps > 0; --steps) EngineInternals::RunFixedSteps();
    // Starting before the updates gives a component its Start and first Update in one frame; its
    // first FixedStep comes in a later frame.
    EngineInternals::RunStarts();
    EngineInternals::RunUpdates();
    RoutineScheduler::RunFramePhase();
    Tweens::Update(Time::DeltaTime(), Time::RealDeltaTime());
    EngineInternals::RunAfterUpdates();
    // Runs before drawing, so what this frame's callbacks destroyed is gone from the picture.
    EngineInternals::RunDestroys();
    RunHooks(FramePhase::PreDraw);
    if (L().backend) L().backend->Draw();
    RoutineScheduler::RunEndOfFrame();
    // Collects what the end-of-frame routines destroyed before another scene is activated.
    EngineInternals::RunDestroys();
    SceneManager::ProcessActivation();
    RunHooks(FramePhase::PostFrame);
}

void RunFrames(int _count, float _step) {
    // Quit is tested between frames, so the frame that asks for it still runs to its end.
    for (int i = 0; i < _count && !L().quit; ++i) Frame(_step);
}

// Scenes go before the queues are cleared, so entries queued by their teardown are dropped too.
// The backend and the hooks stay installed.
void Reset() {
    Tweens::Reset();
    SceneManager::Reset();
    RoutineScheduler::Reset();
    ResourceStore::CancelAll();
    EngineInternals::PendingStart().clear();
    EngineInternals::PendingAwake().clear();
    EngineInternals::PendingDestroy().clear();
    EngineInternals::PendingComponentDestroy().clear();
    std::erase(EngineInternals::AllComponents(), nullptr);
    Time::Reset();
    Input::Reset();
    L().quit = false;
    L().nextFrameWanted = false;
}
}  // namespace Engine
