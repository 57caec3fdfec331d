/*
 * Runs queued jobs in order, either on a thread started by the first Push or, without threads, on
 * the caller's own thread inside IsDone and WaitFor. With a thread, the mutex guards the queue,
 * the stop flag and the jobs' results; wake tells the thread of work or stopping, and finished
 * tells waiters that a job is done.
 */
#include "platform/assets/LoadWorker.h"

#include <algorithm>

LoadWorker::~LoadWorker() {
    Clear();
    if (threaded)
        StopThread();
    else
        while (!queue.empty()) RunNext();
}

void LoadWorker::Push(std::shared_ptr<WorkerJob> _job) {
    if (!threaded) {
        queue.push_back(std::move(_job));
        return;
    }
    {
        std::lock_guard lock(mutex);
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        queue.push_back(std::move(_job));
    }
    wake.notify_one();
}

bool LoadWorker::IsDone(const WorkerJob& _job) {
    if (!threaded) {
        // Runs the oldest job, which need not be the one asked about: a job third in the queue is
        // done at the third call.
        if (!_job.done) RunNext();
        return _job.done;
    }
    std::lock_guard lock(mutex);
    return _job.done;
}

void LoadWorker::WaitFor(const WorkerJob& _job) {
    if (!threaded) {
        while (!_job.done && !queue.empty()) RunNext();
        return;  // a job no longer queued (dropped) has nothing left to wait for
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return _job.done; });
}

void LoadWorker::Clear() {
    std::lock_guard lock(mutex);
    std::erase_if(queue, [](const std::shared_ptr<WorkerJob>& _job) { return !_job->keep; });
}

void LoadWorker::SetThreaded(bool _threaded) {
    if (_threaded == threaded) return;
    if (threaded)
        StopThread();
    else
        while (!queue.empty()) RunNext();
    threaded = _threaded;
}

void LoadWorker::StopThread() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    // Reset after the join, so that a later Push can start a new thread that does not stop at
    // once.
    stop = false;
}

void LoadWorker::RunNext() {
    if (queue.empty()) return;
    std::shared_ptr<WorkerJob> job = std::move(queue.front());
    queue.pop_front();
    Load(*job, job->result, job->error);
    job->done = true;
}

void LoadWorker::Load(WorkerJob& _job, std::shared_ptr<void>& _result, std::string& _error) {
    // An exception leaving the thread's function would end the program, so each failure becomes an
    // error text and a null result.
    try {
        _result = _job.load(_job.basePath, _error);
    } catch (const std::exception& e) {
        _error = e.what();
        _result = nullptr;
    } catch (...) {
        _error = "unknown failure";
        _result = nullptr;
    }
}

void LoadWorker::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stop || !queue.empty(); });
        // Stopping finishes what is queued: after a Clear only kept jobs are left.
        if (queue.empty()) return;
        std::shared_ptr<WorkerJob> job = std::move(queue.front());
        queue.pop_front();
        // Unlocked while the loader runs, so Push, IsDone and Clear need not wait for it; the
        // results stay in locals until the lock is held again.
        lock.unlock();
        std::shared_ptr<void> result;
        std::string error;
        Load(*job, result, error);
        lock.lock();
        job->result = std::move(result);
        job->error = std::move(error);
        job->done = true;
        finished.notify_all();
    }
}
