/*
 * Runs timed value changes from one global list of shared cores. Making a tween adds a core and,
 * the first time, hooks Step into the pre-draw phase. Step moves the live cores forward, calls
 * their setters and drops those that were killed or have finished. A Tween is a light handle on
 * such a core, so settings chained right after creation are in place before its first step.
 */
#pragma once
// Temporary stand-in for the tween service until it lands on main; removed after the merge.
// Linear ease; steps once per frame after the updates.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace standin_tween {
struct Core {
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    Ref<Object> target;
    bool hasTarget = false;
    bool unscaled = false;
    bool started = false;
    bool hasFrom = false;
    bool killed = false;
    bool completed = false;
    bool delayedCall = false;
    float start = 0, end = 0, duration = 0, elapsed = 0;
};
inline std::vector<std::shared_ptr<Core>>& All() {
    static std::vector<std::shared_ptr<Core>> v;
    return v;
}
inline void Step() {
    // Walks a copy, since a setter or callback may add tweens and so reallocate the list. Those
    // added now start with the next step.
    auto list = All();
    for (auto& c : list) {
        if (c->killed || c->completed) continue;
        // A target that is gone, or was null from the start, ends the tween without running its
        // setter or completion.
        if (c->hasTarget && !c->target) {
            c->killed = true;
            continue;
        }
        // The first step adds no time, so a tween begins at its start value. That value is read
        // here, not at creation, unless From has given one.
        if (!c->started) {
            c->started = true;
            if (!c->hasFrom && c->getter) c->start = c->getter();
        } else {
            c->elapsed += c->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        }
        // A duration of zero or less finishes at once and avoids dividing by zero. Otherwise the
        // share is capped: elapsed 0.6 of duration 0.5 gives 1, so the value doesn't overshoot.
        const float t = c->duration <= 0 ? 1.f : std::min(1.f, c->elapsed / c->duration);
        if (c->setter) c->setter(c->start + (c->end - c->start) * t);
        if (t >= 1.f) {
            // Marked before the callback, so IsActive is already false inside it and a Kill from
            // there does nothing.
            c->completed = true;
            if (c->onComplete) c->onComplete();
        }
    }
    std::erase_if(All(), [](auto& c) { return c->killed || c->completed; });
}
inline std::shared_ptr<Core> Add() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(FramePhase::PreDraw, [] { Step(); });
    }
    auto c = std::make_shared<Core>();
    All().push_back(c);
    return c;
}
}  // namespace standin_tween

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<standin_tween::Core> _c) : core(std::move(_c)) {}
    bool IsActive() const { return core && !core->killed && !core->completed; }
    Tween& OnComplete(std::function<void()> _cb) {
        if (core) core->onComplete = std::move(_cb);
        return *this;
    }
    Tween& SetTarget(Object* _t) {
        if (core) {
            core->target.Reset(_t);
            core->hasTarget = true;
        }
        return *this;
    }
    Tween& SetUpdate(bool _unscaled) {
        if (core) core->unscaled = _unscaled;
        return *this;
    }
    template <class T>
    Tween& From(const T& _value) {
        if (core) {
            core->start = static_cast<float>(_value);
            core->hasFrom = true;
            // Applied at once, so the old value doesn't show until the first step.
            if (core->setter) core->setter(core->start);
        }
        return *this;
    }
    // With _complete the value jumps to its end and the completion runs; without it the value
    // stays where it is and no callback runs. The core leaves the list at the next step.
    void Kill(bool _complete = false) {
        if (!IsActive()) return;
        if (_complete) {
            if (core->setter) core->setter(core->end);
            core->completed = true;
            if (core->onComplete) core->onComplete();
        } else {
            core->killed = true;
        }
    }

private:
    std::shared_ptr<standin_tween::Core> core;
};

namespace Tweens {
inline Tween Float(Object* _target, std::function<float()> _getter, std::function<void(float)> _setter, float _to,
                   float _duration) {
    auto c = standin_tween::Add();
    c->getter = std::move(_getter);
    c->setter = std::move(_setter);
    c->end = _to;
    c->duration = _duration;
    return Tween(c).SetTarget(_target);
}
inline Tween AnchorPosX(RectTransform& _rect, float _to, float _duration) {
    RectTransform* r = &_rect;
    // The lambdas hold a plain pointer to the rect, so its owner is passed as the target: once
    // that is gone, Step stops calling them.
    return Float(
        _rect.Owner(), [r] { return r->anchoredPosition.x; }, [r](float _x) { r->anchoredPosition.x = _x; }, _to,
        _duration);
}
inline Tween DelayedCall(float _seconds, std::function<void()> _callback) {
    auto c = standin_tween::Add();
    c->duration = _seconds;
    // Real time, so the delay runs on while game time is slowed or stopped.
    c->unscaled = true;
    c->onComplete = std::move(_callback);
    return Tween(c);
}
inline void StandinReset() { standin_tween::All().clear(); }
}  // namespace Tweens
