#pragma once
// The resource store's worker thread: it runs loaders for asynchronous requests one at a time, in the
// order they came. Only the store uses it. Where no thread can start (the single-thread browser
// build), the jobs run one at a time whenever the store asks about them, between frames.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/assets/ResourceStore.h"

// Shared with the worker thread: the loader and path are fixed at submission; result, error and
// done are written by the worker under the mutex.
struct WorkerJob {
    ResourceStore::AnyLoader load;
    std::string basePath;
    std::shared_ptr<void> result;
    std::string error;
    bool done = false;
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DRESSUP_LOAD_WITHOUT_THREADS 1
#endif

class LoadWorker {
  public:
    ~LoadWorker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Push(std::shared_ptr<WorkerJob> _job) {
#ifdef DRESSUP_LOAD_WITHOUT_THREADS
        queue.push_back(std::move(_job));
        return;
#endif
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
            queue.push_back(std::move(_job));
        }
        wake.notify_one();
    }
    bool IsDone(const WorkerJob& _job) {
#ifdef DRESSUP_LOAD_WITHOUT_THREADS
        if (!_job.done) RunNext();
#endif
        std::lock_guard lock(mutex);
        return _job.done;
    }
    void WaitFor(const WorkerJob& _job) {
#ifdef DRESSUP_LOAD_WITHOUT_THREADS
        while (!_job.done && !queue.empty()) RunNext();
#endif
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return _job.done; });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        queue.clear();
    }

  private:
    void Run();
    // Runs the job's loader; the result and error are the job's to set.
    static void Load(WorkerJob& _job, std::shared_ptr<void>& _result, std::string& _error);
#ifdef DRESSUP_LOAD_WITHOUT_THREADS
    void RunNext() {
        if (queue.empty()) return;
        std::shared_ptr<WorkerJob> job = std::move(queue.front());
        queue.pop_front();
        Load(*job, job->result, job->error);
        job->done = true;
    }
#endif

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<WorkerJob>> queue;
    std::thread thread;
    bool stop = false;
};
