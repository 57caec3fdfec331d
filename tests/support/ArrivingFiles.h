#pragma once
// Stands in for the browser page's answer: the files named (full paths) are still on their way.
#include <set>
#include <string>

#include "platform/core/ContentArrival.h"

struct ArrivingFiles {
    std::set<std::string> coming;
    ArrivingFiles() {
        ContentArrival::Install([this](const std::string& _start) {
            const auto it = coming.lower_bound(_start);
            return it != coming.end() && it->compare(0, _start.size(), _start) == 0;
        });
    }
    ~ArrivingFiles() { ContentArrival::Install({}); }
    ArrivingFiles(const ArrivingFiles&) = delete;
    ArrivingFiles& operator=(const ArrivingFiles&) = delete;
};
