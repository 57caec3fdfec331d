#pragma once
// Numbers typed on the command line or in a play script: the whole text must be the number.
#include <cmath>
#include <cstdlib>
#include <string>

inline bool ParseFloat(const std::string& _s, float& _out) {
    if (_s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(_s.c_str(), &end);
    if (end != _s.c_str() + _s.size() || !std::isfinite(v)) return false;
    _out = v;
    return true;
}
