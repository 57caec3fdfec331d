#pragma once
// Work that would hold up a frame, run beside the main thread. Where no thread can start (the
// single-thread browser build) it runs on the main thread when its result is first asked for: the
// library's own fallback from a thread to a deferred run waits forever there for the thread that
// never started.
#include <chrono>
#include <future>
#include <utility>

template <class Work>
auto RunAside(Work&& _work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return std::async(std::launch::deferred, std::forward<Work>(_work));
#else
    // Deferred too where the system refuses a thread.
    return std::async(std::launch::async | std::launch::deferred, std::forward<Work>(_work));
#endif
}

// Whether asking for the job's result now would not wait on a thread (a deferred job runs then).
template <class Future>
bool IsAsideDone(const Future& _job) {
    return _job.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}
