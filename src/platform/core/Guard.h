#pragma once
// Runs a callback at a boundary of the frame loop: an exception stops only that callback,
// is logged as an error with where it happened, and the game goes on.
#include <exception>
#include <string>

#include "platform/core/Log.h"

template <class F>
bool Guarded(const char* _where, F&& _f) {
    try {
        _f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + _where + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + _where);
    }
    return false;
}
