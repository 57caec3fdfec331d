#pragma once
// Work that would hold up a frame (encoding, writing or decoding a photo), posted to a worker of its
// own beside the resource store's loads: it runs beside the main thread, one job at a time in the
// order posted, and neither waits for the loads nor holds them back. Where no thread can start (the
// single-thread browser build) it runs between frames, when someone asks whether it is done. It is never
// dropped: an engine reset and the end of the game leave it to finish.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

struct WorkerJob;

namespace resource_detail {
std::shared_ptr<WorkerJob> PostWork(std::function<std::shared_ptr<void>()> _work);
bool IsWorkDone(const WorkerJob& _job);
// Waits for the job; its result (null when the work failed, _error then says why).
std::shared_ptr<void> TakeWork(WorkerJob& _job, std::string& _error);
}  // namespace resource_detail

template <class T>
class WorkerTask {
  public:
    WorkerTask() = default;
    explicit WorkerTask(std::shared_ptr<WorkerJob> _job) : job(std::move(_job)) {}
    bool Valid() const { return job != nullptr; }
    // Without a thread, asking runs the oldest job waiting.
    bool IsDone() const { return !job || resource_detail::IsWorkDone(*job); }
    // Waits if need be. Null when the work threw; _error then says why.
    std::shared_ptr<T> Take(std::string& _error) {
        if (!job) return nullptr;
        auto result = std::static_pointer_cast<T>(resource_detail::TakeWork(*job, _error));
        job = nullptr;
        return result;
    }

  private:
    std::shared_ptr<WorkerJob> job;
};

// Posts _work (it returns its result by value) to the worker. It runs off the main thread, so it
// must not touch scene state or the log.
template <class Work>
auto RunOnWorker(Work _work) {
    using Result = std::invoke_result_t<Work&>;
    return WorkerTask<Result>(
        resource_detail::PostWork([work = std::move(_work)]() mutable -> std::shared_ptr<void> {
            return std::make_shared<Result>(work());
        }));
}
