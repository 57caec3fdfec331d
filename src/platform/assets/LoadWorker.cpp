#include "platform/assets/LoadWorker.h"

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
        try {
            result = job->load(job->basePath, error);
        } catch (const std::exception& e) {
            error = e.what();
            result = nullptr;
        } catch (...) {
            error = "unknown failure";
            result = nullptr;
        }
        lock.lock();
        job->result = std::move(result);
        job->error = std::move(error);
        job->done = true;
        finished.notify_all();
    }
}
