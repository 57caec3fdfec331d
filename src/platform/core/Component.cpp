#include "platform/core/Component.h"

#include "platform/core/EngineInternals.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"

Component::~Component() = default;

LayoutRect& Component::Rect() const {
    return owner->Rect();
}
const std::string& Component::Name() const {
    return owner->name;
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyPending && owner && owner->ActiveInHierarchy() && awoken;
}

void Component::SetEnabled(bool _value) {
    if (enabled == _value) return;
    enabled = _value;
    if (!owner || !awoken || !owner->ActiveInHierarchy()) return;
    if (_value)
        CallEnable();
    else
        CallDisable();
}

void Component::CallAwake() {
    if (awoken) return;
    awoken = true;
    Guarded("Awake", [&] { Awake(); });
}

void Component::CallEnable() {
    if (enabledCalled || !IsAlive()) return;
    enabledCalled = true;
    if (!started) EngineInternals::PendingStart().emplace_back(this);
    Guarded("OnEnable", [&] { OnEnable(); });
}

void Component::CallDisable() {
    if (!enabledCalled) return;
    enabledCalled = false;
    Guarded("OnDisable", [&] { OnDisable(); });
}

void Component::CallStart() {
    if (started) return;
    started = true;
    Guarded("Start", [&] { Start(); });
}

RoutineHandle Component::StartRoutine(Routine _routine) {
    return RoutineScheduler::Start(this, std::move(_routine));
}
void Component::StopRoutine(RoutineHandle _handle) {
    RoutineScheduler::Stop(_handle);
}
void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}
