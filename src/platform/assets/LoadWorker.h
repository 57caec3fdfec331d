#pragma once
// A worker thread of the resource store: one runs loaders for asynchronous requests, another the work
// the game posts (RunOnWorker); each one job at a time in the order they came. Where no thread can start (the
// single-thread browser build), the jobs run one at a time whenever someone asks about them, between
// frames.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/assets/ResourceStore.h"

// Shared with the worker thread: the loader, path and keep are fixed at submission; result, error and
// done are written by the worker under the mutex.
struct WorkerJob {
    ResourceStore::AnyLoader load;
    std::string basePath;
    std::shared_ptr<void> result;
    std::string error;
    bool done = false;
    // Someone waits for it whatever happens (a photo being written): never dropped with the loads.
    bool keep = false;
};

class LoadWorker {
  public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool ThreadsByDefault = false;
#else
    static constexpr bool ThreadsByDefault = true;
#endif
    explicit LoadWorker(bool _threaded = ThreadsByDefault) : threaded(_threaded) {}
    ~LoadWorker();
    void Push(std::shared_ptr<WorkerJob> _job);
    bool IsDone(const WorkerJob& _job);
    void WaitFor(const WorkerJob& _job);
    // Drops the jobs not yet started, but those kept.
    void Clear();
    // Without a thread the jobs run when asked about (how the single-thread build works, and how
    // tests check it natively). Whatever is queued is finished first.
    void SetThreaded(bool _threaded);

  private:
    void Run();
    void StopThread();
    // Runs the job's loader; the result and error are the job's to set.
    static void Load(WorkerJob& _job, std::shared_ptr<void>& _result, std::string& _error);
    // Without a thread: the oldest job, here and now.
    void RunNext();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<WorkerJob>> queue;
    std::thread thread;
    bool stop = false;
    bool threaded;
};
