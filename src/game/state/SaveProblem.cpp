#include "game/state/SaveProblem.h"

#include <algorithm>
#include <deque>

namespace {
std::deque<std::string>& Queue() {
    static std::deque<std::string> queue;
    return queue;
}
}  // namespace

namespace SaveProblem {
void Tell(const std::string& _message) {
    auto& queue = Queue();
    if (std::find(queue.begin(), queue.end(), _message) == queue.end()) queue.push_back(_message);
}

std::optional<std::string> Take() {
    auto& queue = Queue();
    if (queue.empty()) return std::nullopt;
    std::string message = std::move(queue.front());
    queue.pop_front();
    return message;
}

bool Pending() {
    return !Queue().empty();
}

void Clear() {
    Queue().clear();
}
}  // namespace SaveProblem
