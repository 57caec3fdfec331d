#pragma once
// The resource store's worker thread: it runs loaders for asynchronous requests one at a time, in the
// order they came. Only the store uses it.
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
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
            queue.push_back(std::move(_job));
        }
        wake.notify_one();
    }
    bool IsDone(const WorkerJob& _job) {
        std::lock_guard lock(mutex);
        return _job.done;
    }
    void WaitFor(const WorkerJob& _job) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return _job.done; });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        queue.clear();
    }

  private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<WorkerJob>> queue;
    std::thread thread;
    bool stop = false;
};
