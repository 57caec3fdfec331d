/*
 * Builds ready-made tweens for layout values by pairing a getter and a setter and passing them to
 * Tweens::To. Most go through OnRect, which binds the pair to one LayoutRect and makes its owner
 * the tween's target. That target is what ends the tween before a dead rect is touched, so a new
 * shortcut should go through OnRect or set a target itself.
 */
#include "platform/tween/TweenShortcuts.h"

#include <cmath>

#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"

namespace {
// Layout tweens hold the element's object weakly; the service never calls the setter once it is gone,
// so the captured LayoutRect pointer is only used while its object lives.
template <class T, class G, class S>
Tween OnRect(LayoutRect& _rect, G _get, S _set, const T& _to, float _duration) {
    // The lambdas run in later frames, so they copy this pointer rather than refer to the
    // parameter, which ends with the call.
    LayoutRect* r = &_rect;
    Tween t = Tweens::To<T>([r, _get] { return _get(*r); }, [r, _set](const T& _v) { _set(*r, _v); }, _to,
                            _duration);
    t.SetTarget(_rect.Owner());
    return t;
}

// Returns an end equal to _end up to whole turns, at most 180 degrees from _start. From 350 to 10
// the difference -340 becomes 20, so the end is 370; from 10 to 350 it is -10. The result may lie
// outside 0 to 360.
float ShortestEnd(float _start, float _end) {
    float delta = std::fmod(_end - _start, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return _start + delta;
}
}  // namespace

namespace Tweens {
Tween AnchorPos(LayoutRect& _rect, Vec2 _to, float _duration) {
    return OnRect<Vec2>(
        _rect, [](LayoutRect& r) { return r.anchorOffset; },
        [](LayoutRect& r, const Vec2& v) { r.anchorOffset = v; }, _to, _duration);
}
// Writes x alone, so a tween of y can run on the same element at the same time.
Tween AnchorPosX(LayoutRect& _rect, float _to, float _duration) {
    return OnRect<float>(
        _rect, [](LayoutRect& r) { return r.anchorOffset.x; },
        [](LayoutRect& r, const float& v) { r.anchorOffset.x = v; }, _to, _duration);
}
Tween AnchorPosY(LayoutRect& _rect, float _to, float _duration) {
    return OnRect<float>(
        _rect, [](LayoutRect& r) { return r.anchorOffset.y; },
        [](LayoutRect& r, const float& v) { r.anchorOffset.y = v; }, _to, _duration);
}
Tween AnchorMin(LayoutRect& _rect, Vec2 _to, float _duration) {
    return OnRect<Vec2>(
        _rect, [](LayoutRect& r) { return r.anchorMin; },
        [](LayoutRect& r, const Vec2& v) { r.anchorMin = v; }, _to, _duration);
}
Tween AnchorMax(LayoutRect& _rect, Vec2 _to, float _duration) {
    return OnRect<Vec2>(
        _rect, [](LayoutRect& r) { return r.anchorMax; },
        [](LayoutRect& r, const Vec2& v) { r.anchorMax = v; }, _to, _duration);
}
Tween PivotX(LayoutRect& _rect, float _to, float _duration) {
    return OnRect<float>(
        _rect, [](LayoutRect& r) { return r.pivot.x; }, [](LayoutRect& r, const float& v) { r.pivot.x = v; },
        _to, _duration);
}
Tween PivotY(LayoutRect& _rect, float _to, float _duration) {
    return OnRect<float>(
        _rect, [](LayoutRect& r) { return r.pivot.y; }, [](LayoutRect& r, const float& v) { r.pivot.y = v; },
        _to, _duration);
}
Tween ExtraSize(LayoutRect& _rect, Vec2 _to, float _duration) {
    return OnRect<Vec2>(
        _rect, [](LayoutRect& r) { return r.extraSize; },
        [](LayoutRect& r, const Vec2& v) { r.extraSize = v; }, _to, _duration);
}
Tween Scale(LayoutRect& _rect, Vec3 _to, float _duration) {
    return OnRect<Vec3>(
        _rect, [](LayoutRect& r) { return r.localScale; },
        [](LayoutRect& r, const Vec3& v) { r.localScale = v; }, _to, _duration);
}
Tween Scale(LayoutRect& _rect, float _to, float _duration) {
    return Scale(_rect, Vec3{_to, _to, _to}, _duration);
}
Tween LocalMove(LayoutRect& _rect, Vec3 _to, float _duration) {
    return OnRect<Vec3>(
        _rect, [](LayoutRect& r) { return r.LocalPosition(); },
        [](LayoutRect& r, const Vec3& v) { r.SetLocalPosition(v); }, _to, _duration);
}
Tween LocalMoveX(LayoutRect& _rect, float _to, float _duration) {
    return OnRect<float>(
        _rect, [](LayoutRect& r) { return r.LocalPosition().x; },
        [](LayoutRect& r, const float& v) {
            // Reads the position afresh on each step, so changes made to y and z meanwhile are
            // kept.
            Vec3 p = r.LocalPosition();
            p.x = v;
            r.SetLocalPosition(p);
        },
        _to, _duration);
}
Tween LocalRotateZ(LayoutRect& _rect, float _degrees, float _duration) {
    Tween t = OnRect<float>(
        _rect, [](LayoutRect& r) { return r.localEulerAngles.z; },
        [](LayoutRect& r, const float& v) { r.localEulerAngles.z = v; }, _degrees, _duration);
    // The shortest way depends on the start angle, which is known only when the tween starts, so
    // Capture applies this then. The cast matches because OnRect<float> makes a ValueTween<float>.
    if (auto* core = dynamic_cast<tween_detail::ValueTween<float>*>(t.Core().get()))
        core->adjustEnd = [](const float& _start, const float& _end) { return ShortestEnd(_start, _end); };
    return t;
}
Tween Float(Object* _target, std::function<float()> _getter, std::function<void(float)> _setter, float _to,
            float _duration) {
    Tween t = To<float>(
        std::move(_getter), [s = std::move(_setter)](const float& _v) { s(_v); }, _to, _duration);
    // With a null _target the tween has no target to lose and runs until it completes or is
    // killed.
    t.SetTarget(_target);
    return t;
}
}  // namespace Tweens
