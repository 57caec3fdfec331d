#pragma once
// Runs a callback at a boundary of the frame loop: an exception stops only that callback,
// is logged as an error with where it happened, and the game goes on.
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"

class Component;

// " of Canvas/Top Bar/Reset (ButtonReset)": the scene object path and the type of a component.
std::string DescribeComponent(const Component* _component);

namespace guard_detail {
template <class F>
bool Run(const std::string& _where, F&& _f) {
    try {
        _f();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + _where + ": " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + _where);
    }
    return false;
}
}  // namespace guard_detail

template <class F>
bool Guarded(const char* _where, F&& _f) {
    return guard_detail::Run(_where, std::forward<F>(_f));
}

// A call on a component: the log also says which one threw and where it sits.
template <class F>
bool Guarded(const char* _where, F&& _f, const Component* _on) {
    return guard_detail::Run(std::string(_where) + DescribeComponent(_on), std::forward<F>(_f));
}
