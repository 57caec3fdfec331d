#include "platform/core/ContentArrival.h"

namespace {
std::function<bool()>& Question() {
    static std::function<bool()> question;
    return question;
}
}  // namespace

namespace ContentArrival {
bool StillArriving() {
    return Question() && Question()();
}

void Install(std::function<bool()> _stillArriving) {
    Question() = std::move(_stillArriving);
}
}  // namespace ContentArrival
