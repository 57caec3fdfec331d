/*
 * Passes a path to the one installed question and returns its answer; with none installed, nothing
 * is reported as still coming.
 */
#include "platform/core/ContentArrival.h"

namespace {
std::function<bool(const std::string&)>& Question() {
    static std::function<bool(const std::string&)> question;
    return question;
}
}  // namespace

namespace ContentArrival {
bool StillComing(const std::string& _pathStart) {
    return Question() && Question()(_pathStart);
}

bool StillArriving() {
    return StillComing({});
}

void Install(std::function<bool(const std::string& _pathStart)> _stillComing) {
    Question() = std::move(_stillComing);
}
}  // namespace ContentArrival
