/*
 * Runs routines as tasks in one shared list. Start runs a routine up to its first wait, and
 * WaitAwaiter writes what it waits for into the task. The two frame loop phases look for tasks
 * that are due and resume the leaf, the innermost routine of a chain of awaits. When a routine
 * ends, FinalAwaiter goes on with its parent or, at the root, marks the task finished; its frames
 * are destroyed after that, and Compact drops the task at the end of a phase.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace routine_detail {
enum Kind { Running = 0, NextFrameWait, EndOfFrameWait, SecondsWait, UntilWait };

struct Task {
    uint64_t id = 0;
    Ref<Component> owner;
    // The task owns the root's frame; leaf only points at the routine to resume next.
    Routine::Handle root;
    Routine::Handle leaf;
    int kind = Running;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t waitFrame = 0;
    bool waitedDuringEndOfFrame = false;
    bool running = false;
    bool finished = false;
};
}  // namespace routine_detail

using routine_detail::Task;

namespace {
struct State {
    // Held by pointer, so the Task* in each promise stays valid when a routine starts another and
    // the vector grows.
    std::vector<std::unique_ptr<Task>> tasks;
    uint64_t nextId = 1;
    bool inEndOfFrame = false;
};
State& S() {
    static State s;
    return s;
}

Task* FindTask(uint64_t _id) {
    for (auto& t : S().tasks)
        if (t->id == _id && !t->finished) return t.get();
    return nullptr;
}

// The handles are cleared before destroy(), so a destructor in the frame that leads back here
// cannot destroy it twice. A child held in its parent's frame goes with it.
void DestroyFrames(Task* _t) {
    if (_t->root) {
        auto root = _t->root;
        _t->root = {};
        _t->leaf = {};
        root.destroy();
    }
    _t->finished = true;
}

void Resume(Task* _t) {
    _t->running = true;
    _t->kind = routine_detail::Running;
    _t->leaf.resume();
    _t->running = false;
    // Only now, after resume() has returned: FinalAwaiter sets finished while it still runs inside
    // the frame.
    if (_t->finished) DestroyFrames(_t);
}

bool Ready(const Task& _t) {
    switch (_t.kind) {
        case routine_detail::NextFrameWait:
            return Time::FrameCount() > _t.waitFrame;
        case routine_detail::SecondsWait:
            // The frame test makes even Seconds{0} wait for the next frame; the 1e-9 absorbs
            // rounding in the summed game time.
            return Time::FrameCount() > _t.waitFrame && Time::GameTime() >= _t.until - 1e-9;
        case routine_detail::UntilWait: {
            if (Time::FrameCount() <= _t.waitFrame) return false;
            bool ok = false;
            try {
                ok = !_t.predicate || _t.predicate();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in routine condition") + DescribeComponent(_t.owner.Get()) +
                           ": " + e.what());
                // A condition that throws counts as met, so the routine goes on instead of logging
                // the same error every frame.
                ok = true;
            } catch (...) {
                Log::Error(std::string("Unknown exception in routine condition") +
                           DescribeComponent(_t.owner.Get()));
                ok = true;
            }
            return ok;
        }
        default:
            return false;
    }
}

// Called after the loops over tasks, as erasing shifts their indices. A running task stays,
// because Resume still uses it.
void Compact() {
    auto& tasks = S().tasks;
    std::erase_if(tasks, [](const std::unique_ptr<Task>& t) { return t->finished && !t->running; });
}
}  // namespace

void Routine::WaitAwaiter::await_suspend(Handle _h) noexcept {
    Task* t = _h.promise().task;
    if (!t) return;
    t->leaf = _h;
    t->kind = kind;
    t->waitFrame = Time::FrameCount();
    t->waitedDuringEndOfFrame = S().inEndOfFrame;
    t->predicate = std::move(predicate);
    // The awaiter holds a duration, the task a deadline: Seconds{0.5f} at game time 2 gives 2.5.
    if (kind == routine_detail::SecondsWait) t->until = Time::GameTime() + until;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {routine_detail::NextFrameWait, 0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {routine_detail::EndOfFrameWait, 0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds _s) {
    return {routine_detail::SecondsWait, _s.seconds, {}};
}
// Takes the predicate out of the named Until, so each Until serves a single wait.
Routine::WaitAwaiter Routine::promise_type::await_transform(Until& _u) {
    return {routine_detail::UntilWait, 0, std::move(_u.predicate)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(OperationWait _w) {
    // A null operation counts as done. The lambda shares ownership, keeping the operation alive
    // during the wait.
    return {routine_detail::UntilWait, 0, [op = std::move(_w.operation)] { return !op || op->isDone; }};
}

void Routine::promise_type::FinalAwaiter::await_suspend(Handle _h) noexcept {
    auto& p = _h.promise();
    // With a parent, an exception is not logged here: it stays in the promise until await_resume
    // rethrows it in the parent. Only a root's exception is logged.
    if (p.continuation) {
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        // Ended inside the parent's await_suspend: the parent goes on when that returns.
        if (!p.startingInline) p.continuation.resume();
        return;
    }
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in routine") +
                       DescribeComponent(p.task ? p.task->owner.Get() : nullptr) + ": " + e.what());
        } catch (...) {
            Log::Error(std::string("Unknown exception in routine") +
                       DescribeComponent(p.task ? p.task->owner.Get() : nullptr));
        }
    }
    if (p.task) p.task->finished = true;
}

// Returning false lets the parent go on without suspending. If the child ends at once,
// FinalAwaiter makes the parent the leaf again but, seeing startingInline, does not resume it. If
// the child waits, this returns true and FinalAwaiter resumes the parent later.
bool Routine::await_suspend(Handle _parent) noexcept {
    auto& cp = handle.promise();
    cp.task = _parent.promise().task;
    cp.continuation = _parent;
    if (cp.task) cp.task->leaf = handle;
    cp.startingInline = true;
    handle.resume();
    cp.startingInline = false;
    // Ended without waiting: the parent goes on in the same frame.
    return !handle.done();
}

void Routine::await_resume() {
    if (handle && handle.promise().exception) std::rethrow_exception(handle.promise().exception);
}

Routine& Routine::operator=(Routine&& _o) noexcept {
    if (this != &_o) {
        if (handle) handle.destroy();
        handle = _o.handle;
        _o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

OperationWait Await(std::shared_ptr<AsyncOperation> _operation) {
    return {std::move(_operation)};
}

bool RoutineHandle::IsRunning() const {
    return id != 0 && FindTask(id) != nullptr;
}

namespace RoutineScheduler {
RoutineHandle Start(Component* _owner, Routine _routine) {
    if (!_routine) return {};
    auto task = std::make_unique<Task>();
    Task* t = task.get();
    t->id = S().nextId++;
    t->owner = _owner;
    t->root = _routine.Release();
    t->leaf = t->root;
    t->root.promise().task = t;
    S().tasks.push_back(std::move(task));
    Resume(t);
    // A routine that ended without waiting gives an empty handle; its task stays in the list until
    // the next Compact.
    return t->finished ? RoutineHandle{} : RoutineHandle{t->id};
}

void RunFramePhase() {
    auto& tasks = S().tasks;
    // The size is read afresh each round, since a resumed routine may add tasks. Those are visited
    // in this pass too, but their waitFrame is the current frame, so they are not yet ready.
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task* t = tasks[i].get();
        if (t->finished || t->running) continue;
        if (!t->owner) {  // the owner's object was destroyed
            DestroyFrames(t);
            continue;
        }
        if (t->kind == routine_detail::EndOfFrameWait) continue;
        if (Ready(*t)) Resume(t);
    }
    Compact();
}

void RunEndOfFrame() {
    S().inEndOfFrame = true;
    auto& tasks = S().tasks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task* t = tasks[i].get();
        if (t->finished || t->running || t->kind != routine_detail::EndOfFrameWait) continue;
        if (!t->owner) {
            DestroyFrames(t);
            continue;
        }
        // A wait begun during this phase is for the next frame's end. Without this test, a routine
        // started by another in this loop would be resumed in the same pass.
        if (t->waitFrame == Time::FrameCount() && t->waitedDuringEndOfFrame) continue;
        Resume(t);
    }
    S().inEndOfFrame = false;
    Compact();
}

bool EndOfFrameWaiting() {
    for (auto& t : S().tasks)
        if (!t->finished && !t->running && t->kind == routine_detail::EndOfFrameWait && t->owner) return true;
    return false;
}

double SecondsToNextWake() {
    double next = std::numeric_limits<double>::max();
    for (auto& t : S().tasks) {
        if (t->finished || !t->owner) continue;
        // Any other kind of wait needs the very next frame. With only deadlines 3.5 and 5 at game
        // time 3, the result is 0.5.
        if (t->kind != routine_detail::SecondsWait) return 0;
        next = std::min(next, std::max(0.0, t->until - Time::GameTime()));
    }
    return next;
}

size_t RunningCount() {
    size_t n = 0;
    for (auto& t : S().tasks) n += t->finished ? 0 : 1;
    return n;
}

// nextId is not reset, so a handle from before cannot match a later task.
void Reset() {
    for (auto& t : S().tasks)
        if (!t->finished) DestroyFrames(t.get());
    S().tasks.clear();
}
}  // namespace RoutineScheduler
