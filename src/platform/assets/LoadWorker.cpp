#include "platform/assets/LoadWorker.h"

void LoadWorker::Load(WorkerJob& _job, std::shared_ptr<void>& _result, std::string& _error) {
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
        if (stop) return;
        std::shared_ptr<WorkerJob> job = std::move(queue.front());
        queue.pop_front();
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
