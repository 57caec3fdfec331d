#pragma once
// Tween service: values driven over time through a getter and a setter, with eases, loops,
// callbacks, sequences (Sequence.h) and delayed calls. Shortcuts for layout values: TweenShortcuts.h.
//   Tween t = Tweens::To(getter, setter, 1.f, 0.5f).SetEase(Ease::OutBounce).OnComplete([] { ... });
// A tween starts on the first tween step after it is made and captures its start value then, not
// when it is made. Its time counts from the frame it was made in: one made in a component's Start or
// Update shows its start value in that frame and has run one frame step in the next. Callbacks run on the
// main thread inside the frame loop; an exception in one is logged and stops only that callback. A tween with
// a target (SetTarget) ends quietly, with no callbacks, once the target is destroyed.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

class Object;

// A cheap copyable handle; a default one refers to nothing. IsActive() is false once the tween
// was killed or has completed.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<tween_detail::TweenCore> _core) : core(std::move(_core)) {}

    [[nodiscard]] bool IsActive() const { return core && core->IsActive() && !core->TargetLost(); }
    explicit operator bool() const { return static_cast<bool>(core); }  // refers to a tween at all
    bool operator==(const Tween& _o) const { return core == _o.core; }

    Tween& SetEase(Ease _ease);
    // _loops: -1 endless. Restart jumps back to the start each loop; Yoyo plays back and forth.
    Tween& SetLoops(int _loops, LoopType _type = LoopType::Restart);
    Tween& SetTarget(Object* _target);
    Tween& OnStart(std::function<void()> _callback);
    Tween& OnComplete(std::function<void()> _callback);
    Tween& OnUpdate(std::function<void()> _callback);
    // The completion callback set so far (empty when none), so a caller can run it itself.
    std::function<void()> GetOnComplete() const;

    // Starts from _value instead of the value found when the tween starts; applied at once.
    // The type must match the tween's value type (else an error is logged and nothing changes).
    template <class T>
    Tween& From(const T& _value) {
        return FromValue(typeid(T), &_value);
    }

    // Stops the tween. Without _complete no callback runs and the value stays where it is; with
    // _complete it jumps to its end and fires its completion. A tween inside a sequence cannot be
    // completed on its own: kill or complete the sequence.
    void Kill(bool _complete = false);

    float Duration() const { return core ? core->duration : 0; }

    const std::shared_ptr<tween_detail::TweenCore>& Core() const { return core; }

  protected:
    Tween& FromValue(const std::type_info& _type, const void* _value);
    std::shared_ptr<tween_detail::TweenCore> core;
};

namespace Tweens {
// Registers a core with the service (used by To and the shortcuts).
Tween Add(std::shared_ptr<tween_detail::TweenCore> _core);

// A tween of any value with a lerp (float, Vec2, Vec3, Color) through a getter and a setter.
template <class T, class Getter, class Setter>
Tween To(Getter&& _getter, Setter&& _setter, const T& _endValue, float _duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "Tweens::To works on float, Vec2, Vec3 and Color (write 1.f, not 1)");
    auto core = std::make_shared<tween_detail::ValueTween<T>>();
    core->getter = std::forward<Getter>(_getter);
    core->setter = std::forward<Setter>(_setter);
    core->endValue = _endValue;
    core->duration = _duration;
    return Add(std::move(core));
}

// Calls _callback after _seconds of unscaled time (the time scale does not slow it down).
Tween DelayedCall(float _seconds, std::function<void()> _callback);

// The ease of tweens that do not set one; OutQuad unless changed.
void SetDefaultEase(Ease _ease);
Ease DefaultEase();

// Kills every tween, sequence and delayed call (see Tween::Kill); returns how many were active.
int KillAll(bool _complete = false);
// Kills the tweens whose target is _target; returns how many.
int KillTarget(const Object* _target, bool _complete = false);
// Active top-level tweens, sequences and delayed calls.
int ActiveCount();

// Frame loop: advances every tween (game time or unscaled time as each one asks).
void Update(float _deltaTime, float _realDeltaTime);
// Drops every tween without callbacks and restores the default ease (tests, engine reset).
void Reset();
}  // namespace Tweens

#include "platform/tween/Sequence.h"
