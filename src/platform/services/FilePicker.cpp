#include "platform/services/FilePicker.h"

#include <utility>

namespace {
struct State {
    FilePicker::Armer armer;
    std::optional<Rect> armed;
    std::optional<FilePicker::Picked> picked;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

namespace FilePicker {
void SetArmer(Armer _armer) {
    S().armer = std::move(_armer);
    S().armed.reset();
}

bool Available() {
    return static_cast<bool>(S().armer);
}

void Arm(const Rect& _bounds, size_t _limit) {
    // Told again only when it moved: the page keeps the last place.
    if (!S().armer || S().armed == _bounds) return;
    S().armed = _bounds;
    S().armer(&_bounds, _limit);
}

void Disarm() {
    if (!S().armer || !S().armed) return;
    S().armed.reset();
    S().armer(nullptr, 0);
}

void Deliver(Picked _picked) {
    S().picked = std::move(_picked);  // a newer pick replaces one nobody took
}

std::optional<Picked> Take() {
    std::optional<Picked> out = std::move(S().picked);
    S().picked.reset();
    return out;
}
}  // namespace FilePicker
