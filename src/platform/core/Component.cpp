/*
 * Moves a component through its lifecycle, using flags so that a step asked for twice runs its
 * callback once. The frame loop and SetEnabled both go through the Call methods. Each changes its
 * flag before the guarded callback, so one that throws or re-enters is not run again for the same
 * step.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/EngineInternals.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"

Component::~Component() = default;

std::string DescribeComponent(const Component* _component) {
    if (!_component) return {};
    // The compiler's type name is mangled; the demangled one is the class as written.
    const char* raw = typeid(*_component).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter; on failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                    std::free);
    const std::string type = status == 0 && readable ? readable.get() : raw;
    const SceneObject* owner = _component->Owner();
    return " of " + (owner ? owner->Path() : std::string("(no object)")) + " (" + type + ")";
}

LayoutRect& Component::Rect() const {
    return owner->Rect();
}
const std::string& Component::Name() const {
    return owner->name;
}

bool Component::IsRunning() const {
    return enabled && !destroyPending && owner && owner->ShownWithParents() && awoken;
}

void Component::SetEnabled(bool _value) {
    if (enabled == _value) return;
    enabled = _value;
    // Before Awake or under a hidden parent only the flag changes; FlushAwake reads it when it
    // wakes the component.
    if (!owner || !awoken || !owner->ShownWithParents()) return;
    if (_value)
        CallShown();
    else
        CallHidden();
}

void Component::CallAwake() {
    if (awoken) return;
    awoken = true;
    Guarded(
        "Awake", [&] { Awake(); }, this);
}

void Component::CallShown() {
    if (enabledCalled || !IsAlive()) return;
    enabledCalled = true;
    // Hiding and showing again before Start queues a second entry, which RunStarts skips once
    // started is set.
    if (!started) EngineInternals::PendingStart().emplace_back(this);
    Guarded(
        "OnShown", [&] { OnShown(); }, this);
}

void Component::CallHidden() {
    if (!enabledCalled) return;
    enabledCalled = false;
    Guarded(
        "OnHidden", [&] { OnHidden(); }, this);
}

void Component::CallStart() {
    if (started) return;
    started = true;
    Guarded(
        "Start", [&] { Start(); }, this);
}

RoutineHandle Component::StartRoutine(Routine _routine) {
    return RoutineScheduler::Start(this, std::move(_routine));
}
