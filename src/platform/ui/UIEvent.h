#pragma once
// An interface event. Listeners bound in scene data (AddPersistentListener, used by scene and template
// builders) always run before listeners added at run time (AddListener), each list in the order added.
// RemoveAllListeners drops only the run-time listeners, as scene data stays bound. A listener that
// throws is logged and the rest still run.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    ListenerId AddPersistentListener(Listener _listener) { return Add(persistent, std::move(_listener)); }
    ListenerId AddListener(Listener _listener) { return Add(runtime, std::move(_listener)); }
    bool RemoveListener(ListenerId _id) {
        return std::erase_if(runtime, [&](const Entry& _e) { return _e.id == _id; }) > 0 ||
               std::erase_if(persistent, [&](const Entry& _e) { return _e.id == _id; }) > 0;
    }
    void RemoveAllListeners() { runtime.clear(); }
    void RemoveAllPersistentListeners() { persistent.clear(); }
    int PersistentListenerCount() const { return static_cast<int>(persistent.size()); }
    int ListenerCount() const { return static_cast<int>(runtime.size()); }

    // Runs the listeners present when the call starts; listeners added meanwhile wait for the next call.
    void Invoke(Args... _args) const {
        const std::vector<Entry> p = persistent;
        const std::vector<Entry> r = runtime;
        for (const Entry& e : p) Guarded("interface event listener", [&] { e.listener(_args...); });
        for (const Entry& e : r) Guarded("interface event listener", [&] { e.listener(_args...); });
    }

  private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
    };
    ListenerId Add(std::vector<Entry>& _list, Listener _listener) {
        _list.push_back({++nextId, std::move(_listener)});
        return nextId;
    }
    std::vector<Entry> persistent;
    std::vector<Entry> runtime;
    ListenerId nextId = 0;
};
