#pragma once
// Runs a callback at a boundary of the frame loop: an exception stops only that callback,
// is logged as an error with where it happened, and the game goes on.
#include <exception>
#include <string>

#include "platform/core/Log.h"

class Component;

// " of Canvas/Top Bar/Reset (ButtonReset)": the scene object path and the type of a component.
std::string DescribeComponent(const Component* _component);

// _on, when given, is the component whose call this is: the log then says which one threw.
template <class F>
bool Guarded(const char* _where, F&& _f, const Component* _on = nullptr) {
    try {
        _f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + _where + DescribeComponent(_on) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + _where + DescribeComponent(_on));
    }
    return false;
}
