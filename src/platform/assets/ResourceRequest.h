#pragma once
// The handle of an asynchronous resource load. It completes on the main thread, on a frame after the
// one that asked for it; `asset` is then set, or stays empty when nothing of that type is at the path.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"

template <class T>
class ResourceRequest : public AsyncOperation {
  public:
    std::string path;
    std::shared_ptr<T> asset;
    // Called once on completion (main thread), after `asset` and isDone are set.
    std::function<void(ResourceRequest<T>&)> completed;
};
template <class T>
using ResourceRequestPtr = std::shared_ptr<ResourceRequest<T>>;
