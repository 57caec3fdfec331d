/*
 * Converts both ways between a value in the slider's range and a 0..1 fraction along its track. A
 * pointer position becomes a fraction in SetFromPointer and goes through SetNormalizedValue to
 * Set, which clamps, stores, moves the anchors and then notifies. Awake clamps and shows the start
 * value without notifying.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/SceneObject.h"

void Slider::Awake() {
    ControlBase::Awake();
    value = ClampValue(value);
    UpdateVisuals();
}

float Slider::ClampValue(float _value) const {
    // std::clamp needs its lower bound first, and minValue may be the larger one when the range
    // runs downwards.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(_value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Also works for a descending range: minValue 10, maxValue 0 and value 7 give (7 - 10) / (0 - 10)
// = 0.3. Equal ends give 0 instead of a division by zero.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float _value) {
    SetValue(Mathf::Lerp(minValue, maxValue, Mathf::Clamp01(_value)));
}

void Slider::Set(float _value, bool _notify) {
    const float v = ClampValue(_value);
    // Compared after clamping and rounding, so a drag that stays on the same whole number raises
    // no event.
    if (v == value) return;
    value = v;
    UpdateVisuals();
    if (_notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const bool horizontalAxis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontalAxis ? 0 : 1;
    const float n = NormalizedValue();
    auto set = [&](Vec2& _v, float _x) { (axis == 0 ? _v.x : _v.y) = _x; };
    if (SceneObject* f = fillRect.Get()) {
        LayoutRect& r = f->Rect();
        // A reversed fill is pinned to the far end: at n = 0.25 it spans anchors 0.75 to 1 and the
        // handle sits at 0.75.
        if (reversed) {
            set(r.anchorMin, 1 - n);
            set(r.anchorMax, 1);
        } else {
            set(r.anchorMin, 0);
            set(r.anchorMax, n);
        }
    }
    if (SceneObject* h = handleRect.Get()) {
        LayoutRect& r = h->Rect();
        const float at = reversed ? 1 - n : n;
        set(r.anchorMin, at);
        set(r.anchorMax, at);
    }
}

void Slider::SetFromPointer(Vec2 _screen) {
    // The track is the handle's parent (its slide area), or this object.
    SceneObject* track = Owner();
    if (SceneObject* h = handleRect.Get(); h && h->Parent())
        track = h->Parent();
    else if (SceneObject* f = fillRect.Get(); f && f->Parent())
        track = f->Parent();
    const ::Rect r = track->Rect().GetRect();
    const Vec2 local = track->Rect().WorldToLocal(_screen);
    const bool horizontalAxis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float size = horizontalAxis ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rectangle's origin makes the fraction independent of the pivot: with r.x =
    // -100 and width 200, local x 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = Mathf::Clamp01(horizontalAxis ? (local.x - r.x) / size : (local.y - r.y) / size);
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& _event) {
    ControlBase::OnPointerDown(_event);
    if (IsInteractable()) SetFromPointer(_event.position);
}

void Slider::OnBeginDrag(const PointerEvent& _event) {
    if (IsInteractable()) SetFromPointer(_event.position);
}

void Slider::OnDrag(const PointerEvent& _event) {
    if (IsInteractable()) SetFromPointer(_event.position);
}
