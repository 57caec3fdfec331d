/*
 * Holds the messages waiting for the player in one process-wide queue, added at the back and taken
 * from the front.
 */
#include "game/state/SaveProblem.h"

#include <algorithm>
#include <deque>

namespace {
std::deque<SaveProblem::Message>& Queue() {
    static std::deque<SaveProblem::Message> queue;
    return queue;
}
}  // namespace

namespace SaveProblem {
void Tell(const std::string& _message, std::function<void()> _onGoOn) {
    auto& queue = Queue();
    const auto same = [&](const Message& _m) { return _m.text == _message; };
    // Only the text is compared, so a repeat is dropped together with its callback.
    if (std::find_if(queue.begin(), queue.end(), same) == queue.end())
        queue.push_back({_message, std::move(_onGoOn)});
}

std::optional<Message> TakeMessage() {
    auto& queue = Queue();
    if (queue.empty()) return std::nullopt;
    Message message = std::move(queue.front());
    queue.pop_front();
    return message;
}

std::optional<std::string> Take() {
    std::optional<Message> m = TakeMessage();
    if (!m) return std::nullopt;
    // The message's onGoOn is discarded here; a caller that must run it uses TakeMessage.
    return std::move(m->text);
}

bool Pending() {
    return !Queue().empty();
}

void Clear() {
    Queue().clear();
}
}  // namespace SaveProblem
