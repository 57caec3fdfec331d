#pragma once
// Frame routines: C++20 coroutines owned by a component, resumed by the frame loop between frames.
//   Routine Fade(...) { co_await NextFrame{}; co_await Seconds{0.5f}; co_await OtherRoutine(); }
// Waits: NextFrame, EndOfFrame, Seconds (game time), a named Until (below),
// another Routine (runs at once; if it ends without waiting, the caller goes on in the same frame),
// and an AsyncOperation (co_await Await(op)).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include "platform/routine/Coroutine.h"

#include "platform/core/Object.h"

class Component;
class AsyncOperation;

namespace routine_detail {
struct Task;
}

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
// Waits until the predicate holds; co_await takes its predicate. It is awaited by name:
//   Until shown{[self] { return ...; }};
//   co_await shown;
// GCC 12 destroys a lambda or a braced object made inside a co_await expression twice (the captures
// are released twice: a double free, or a shared_ptr let go too early), so co_await Until{...} does
// not compile.
struct Until {
    std::function<bool()> predicate;
};
struct OperationWait {
    std::shared_ptr<AsyncOperation> operation;
};
// Waits until the operation reports done.
OperationWait Await(std::shared_ptr<AsyncOperation> _operation);

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    // True while the routine has not ended or been stopped.
    bool IsRunning() const;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        int kind;
        double until = 0;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle _h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        routine_detail::Task* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        bool startingInline = false;  // being run by the awaiting parent's call (see await_suspend)

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle _h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(Seconds);
        WaitAwaiter await_transform(Until& _u);
        WaitAwaiter await_transform(Until&&) = delete;  // see Until
        WaitAwaiter await_transform(OperationWait _w);
        Routine&& await_transform(Routine&& _child) { return std::move(_child); }
        Routine& await_transform(Routine& _child) { return _child; }
    };

    // Awaiting a child routine: it starts at once; the caller resumes when it ends. Control passes by
    // plain calls, not by handing one coroutine to the next: that needs tail calls, which the
    // browsers' WebAssembly lacks before 2023.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    bool await_suspend(Handle _parent) noexcept;
    void await_resume();

    Routine() = default;
    Routine(Routine&& _o) noexcept : handle(_o.handle) { _o.handle = {}; }
    Routine& operator=(Routine&& _o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    explicit operator bool() const { return static_cast<bool>(handle); }

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

  private:
    explicit Routine(Handle _h) : handle(_h) {}
    Handle handle;
};

namespace RoutineScheduler {
RoutineHandle Start(Component* _owner, Routine _routine);
// Frame loop hooks.
void RunFramePhase();  // next-frame, seconds and condition waits
void RunEndOfFrame();  // end-of-frame waits
// True when a routine will run at the end of this frame (it may read the drawn screen).
bool EndOfFrameWaiting();
size_t RunningCount();
// Game seconds until a routine is due: 0 when one waits frame by frame (next frame, a condition, the
// end of the frame), a very large number when none waits at all.
double SecondsToNextWake();
void Reset();
}  // namespace RoutineScheduler
