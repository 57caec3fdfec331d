#pragma once
// Runs a callback at a boundary of the frame loop: an exception stops only that callback,
// is logged as an error with where it happened, and the game goes on.
#include <exception>
#include <string>

#include "platform/core/Log.h"

class Component;

// " of Canvas/Top Bar/Reset (ButtonReset)": the scene object path and the type of a component.
std::string DescribeComponent(const Component* _component);

namespace GuardDetail {
template <class F, class D>
bool Run(const char* _where, F&& _f, const D& _describe) {
    try {
        _f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + _where + _describe() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + _where + _describe());
    }
    return false;
}
}  // namespace GuardDetail

template <class F>
bool Guarded(const char* _where, F&& _f) {
    return GuardDetail::Run(_where, _f, [] { return std::string(); });
}
// _on is the component whose call this is: the log then says which one threw (worked out only then).
template <class F>
bool Guarded(const char* _where, F&& _f, const Component* _on) {
    return GuardDetail::Run(_where, _f, [_on] { return DescribeComponent(_on); });
}
