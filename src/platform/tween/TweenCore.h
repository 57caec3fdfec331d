#pragma once
// Shared state behind Tween handles (engine code; game code uses Tween, Sequence and Tweens).
// A core is advanced by the service (a top-level tween) or by the sequence that holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

enum class LoopType { Restart, Yoyo };

namespace tween_detail {

inline float Lerp(float _a, float _b, float _t) {
    return _a + (_b - _a) * _t;
}
inline Vec2 Lerp(Vec2 _a, Vec2 _b, float _t) {
    return {Lerp(_a.x, _b.x, _t), Lerp(_a.y, _b.y, _t)};
}
inline Vec3 Lerp(Vec3 _a, Vec3 _b, float _t) {
    return {Lerp(_a.x, _b.x, _t), Lerp(_a.y, _b.y, _t), Lerp(_a.z, _b.z, _t)};
}
inline Color Lerp(Color _a, Color _b, float _t) {
    return {Lerp(_a.r, _b.r, _t), Lerp(_a.g, _b.g, _t), Lerp(_a.b, _b.b, _t), Lerp(_a.a, _b.a, _t)};
}

class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onStart;     // first time it starts playing (after the delay)
    std::function<void()> onComplete;  // all loops done (or Kill(true))
    std::function<void()> onUpdate;    // after each applied step

    // State.
    bool killed = false;
    bool completed = false;
    bool started = false;            // start values captured, onStart fired
    bool inSequence = false;         // driven by its sequence, not by the service
    std::weak_ptr<TweenCore> owner;  // the sequence, when inSequence
    double elapsed = 0;              // time since creation, delay included (top-level driving)
    uint64_t createdFrame = 0;       // a tween gets no time in the frame it was made in

    // A step of a sequence ends with its sequence.
    bool IsActive() const {
        if (killed || completed) return false;
        if (!inSequence) return true;
        auto o = owner.lock();
        return o && o->IsActive();
    }
    // True when the target was set and is gone: the tween ends quietly.
    bool TargetLost() const;
    // Total length: delay + loops x duration (endless loops count once, as inside a sequence).
    float Span() const;

    // Top-level driving: advances by _dt; returns true when the tween has finished (completed).
    bool Advance(float _dt);
    // Sets the state at time _t since creation (0..Span()), as a sequence does with its children.
    void Goto(float _t);
    // Jumps to the end of the last loop and fires completion (Kill(true)).
    void CompleteNow();
    // Back to the state at time 0 within a restart of the holding sequence.
    virtual void Rewind() {}

    // Captures start values (once, when it first starts playing).
    virtual void Capture() {}
    // Applies the state at _t within one loop (0..duration), after easing where it applies.
    virtual void Render(float _loopTime) = 0;
    // Applies the state before the tween began (a sequence playing backwards or restarting).
    virtual void RenderBefore() { Render(0); }
    // From(value) support: sets the start value when the types match.
    virtual bool SetFrom(const std::type_info& /*_type*/, const void* /*_value*/) { return false; }

    // Captures start values and fires onStart (once).
    void FireStart();

  protected:
    // Renders at _t after the delay, across loops (restart rewinds, yoyo turns).
    void RenderAtTotal(double _t);
    float EasedProgress(float _loopTime) const;
    int lastLoop = -1;
};

template <class T>
class ValueTween final : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T startValue{};
    T endValue{};
    bool fromSet = false;
    // Optional: adjusts the end value once the start is known (shortest-way rotations).
    std::function<T(const T& _start, const T& _end)> adjustEnd;

    void Capture() override {
        if (!fromSet) startValue = getter();
        if (adjustEnd) endValue = adjustEnd(startValue, endValue);
    }
    void Render(float _loopTime) override { setter(Lerp(startValue, endValue, EasedProgress(_loopTime))); }
    void RenderBefore() override { setter(startValue); }
    bool SetFrom(const std::type_info& _type, const void* _value) override {
        if (_type != typeid(T)) return false;
        startValue = *static_cast<const T*>(_value);
        fromSet = true;
        setter(startValue);
        return true;
    }
};

}  // namespace tween_detail
