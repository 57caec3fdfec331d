/*
 * Moves a content rectangle behind a viewport by writing its anchorOffset, from drags, from code
 * and from the motion left after a drag. Bounds are compared in the viewport's space, and
 * CalculateOffset gives the correction that brings the content back within its limits, for
 * dragging, spring and clamping alike. OnDrag keeps the content under the finger, while
 * AfterUpdate measures velocity during the drag and spends it afterwards. Moves are reported
 * through NotifyIfMoved, which compares the bounds with those it saw last.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"

namespace {
// Turns a pull past the limit into a smaller one that nears the view size but never reaches it,
// keeping the sign. A pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float _overStretching, float _viewSize) {
    if (_viewSize <= 0) return 0;
    const float sign = _overStretching < 0 ? -1.f : 1.f;
    return (1 - (1 / ((std::abs(_overStretching) * 0.55f / _viewSize) + 1))) * _viewSize * sign;
}

// Critically damped spring towards _target (the usual smooth-damp step).
float SmoothDamp(float _current, float _target, float& _velocity, float _smoothTime, float _dt) {
    _smoothTime = std::max(0.0001f, _smoothTime);
    const float omega = 2.f / _smoothTime;
    const float x = omega * _dt;
    // Approximates exp(-x), which keeps the step stable for long frames.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = _current - _target;
    const float temp = (_velocity + omega * change) * _dt;
    _velocity = (_velocity - omega * temp) * e;
    float out = _target + (change + temp) * e;
    // A step that would pass the target lands on it and stops. The division needs _dt above zero,
    // which AfterUpdate makes sure of.
    if ((_target - _current > 0) == (out > _target)) {
        out = _target;
        _velocity = (out - _target) / _dt;
    }
    return out;
}
}  // namespace

// Without a viewport the object itself is the view.
SceneObject* ScrollRect::View() const {
    SceneObject* v = viewport.Get();
    return v ? v : Owner();
}

void ScrollRect::Awake() {
    PointerInput::Install();
    SceneObject* v = View();
    if (maskViewport && v && !v->GetComponent<RectMask>()) v->AddComponent<RectMask>();
}

bool ScrollRect::HidesContent(int _axis) const {
    if (!content) return false;
    const ::Rect c = ContentBounds(), v = ViewBounds();
    // The small margin keeps rounding from making content that just fits look scrollable.
    return (_axis == 0 ? c.width - v.width : c.height - v.height) > 0.001f;
}

::Rect ScrollRect::ViewBounds() const {
    return View()->Rect().GetRect();
}

::Rect ScrollRect::ContentBounds() const {
    SceneObject* c = content.Get();
    if (!c) return {};
    const ::Rect r = c->Rect().GetRect();
    // Goes from the content's space through the world into the view's space, so the two may have
    // different parents.
    const Affine2 toView = View()->Rect().LocalToWorld().Inverse() * c->Rect().LocalToWorld();
    const Vec2 p[4] = {toView.Apply(r.Min()), toView.Apply({r.x + r.width, r.y}), toView.Apply(r.Max()),
                       toView.Apply({r.x, r.y + r.height})};
    // The box around all four corners, so it stays right when a transform turns or flips the
    // content.
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// 0 means the low edges (left, bottom) meet and 1 the high edges. Content 300 high with its bottom
// at -200, in a view of 100 from 0, reads 200 / 200 = 1, the top. Content pulled past an end reads
// outside 0 to 1.
Vec2 ScrollRect::NormalizedPosition() const {
    const ::Rect c = ContentBounds(), v = ViewBounds();
    float n[2] = {0, 0};
    const float cMin[2] = {c.x, c.y}, vMin[2] = {v.x, v.y};
    const float hidden[2] = {c.width - v.width, c.height - v.height};
    for (int a = 0; a < 2; ++a) {
        // Content no larger than the view cannot scroll: it reads as resting at one end.
        if (hidden[a] <= 0.001f)
            n[a] = vMin[a] > cMin[a] + 0.001f ? 1.f : 0.f;
        else
            n[a] = (vMin[a] - cMin[a]) / hidden[a];
    }
    return {n[0], n[1]};
}

void ScrollRect::SetNormalizedPosition(int _axis, float _value) {
    SceneObject* c = content.Get();
    if (!c) return;
    const ::Rect cb = ContentBounds(), vb = ViewBounds();
    const float hidden = _axis == 0 ? cb.width - vb.width : cb.height - vb.height;
    const float contentMin = _axis == 0 ? cb.x : cb.y;
    const float viewMin = _axis == 0 ? vb.x : vb.y;
    if (hidden <= 0.001f) return;  // nothing hidden, nothing to scroll to
    // The reverse of NormalizedPosition: 0.5 with 200 hidden and the view starting at 0 puts the
    // content's low edge at -100. The value is not limited here, so one outside 0 to 1 goes past
    // the end.
    const float wantedMin = viewMin - _value * hidden;
    const float shift = wantedMin - contentMin;
    if (std::abs(shift) < 1e-4f) return;
    Vec2 p = c->Rect().anchorOffset;
    (_axis == 0 ? p.x : p.y) += shift;
    SetContentPosition(p);
    NotifyIfMoved();
}

void ScrollRect::SetContentPosition(Vec2 _anchored) {
    // Both axes: drags only move the enabled ones, while code (tweens) may set either.
    if (SceneObject* c = content.Get()) c->Rect().anchorOffset = _anchored;
}

// Returns how far the content must move to be within its limits after a move by _delta, without
// moving it. An axis that is not enabled gets 0.
Vec2 ScrollRect::CalculateOffset(Vec2 _delta) const {
    if (movementType == ScrollMovement::Unrestricted) return {};
    ::Rect c = ContentBounds();
    const ::Rect v = ViewBounds();
    c.x += _delta.x;
    c.y += _delta.y;
    Vec2 offset;
    if (horizontal) {
        const float minDiff = v.x - c.x;                          // > 0: content left edge inside the view
        const float maxDiff = (v.x + v.width) - (c.x + c.width);  // < 0: right edge beyond the view
        // Content from 20 to 320 in a view from 0 to 100 has minDiff -20, and moving it by -20
        // closes the gap at the left.
        if (minDiff < 0)
            offset.x = minDiff;
        else if (maxDiff > 0)
            offset.x = maxDiff;
        if (c.width < v.width) offset.x = minDiff;  // short content rests at the left
    }
    if (vertical) {
        const float minDiff = v.y - c.y;
        const float maxDiff = (v.y + v.height) - (c.y + c.height);
        if (maxDiff > 0)
            offset.y = maxDiff;
        else if (minDiff < 0)
            offset.y = minDiff;
        if (c.height < v.height) offset.y = maxDiff;  // short content rests at the top
    }
    return offset;
}

// anchorOffset is measured in the space of the content's parent, so the finger has to be measured
// there for the content to follow it one to one.
Vec2 ScrollRect::PointerInContentParent(Vec2 _screen) const {
    SceneObject* c = content.Get();
    SceneObject* p = c ? c->Parent() : nullptr;
    return p ? p->Rect().WorldToLocal(_screen) : View()->Rect().WorldToLocal(_screen);
}

void ScrollRect::OnDragMayStart(const PointerEvent& _event) {
    // A finger put down on a list still gliding stops it; it did not aim at the row passing under it.
    constexpr float stillSpeed = 60;  // units a second
    if (velocity.Length() > stillSpeed) PointerInput::CancelClick(_event.fingerId);
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& _event) {
    if (!IsRunning() || !content) return;
    dragging = true;
    // Taken from the press and not from where the drag was recognised, so the movement spent on
    // the threshold is made up.
    pointerStart = PointerInContentParent(_event.pressPosition);
    contentStart = content->Rect().anchorOffset;
    // Keeps movement from before the drag out of the first velocity sample.
    previousContentPosition = contentStart;
}

void ScrollRect::OnDrag(const PointerEvent& _event) {
    if (!dragging || !content) return;
    const Vec2 pointer = PointerInContentParent(_event.position);
    // Worked out from the start of the drag each time, so the resistance applied below does not
    // add up from event to event.
    Vec2 position = contentStart + (pointer - pointerStart);
    if (!horizontal) position.x = content->Rect().anchorOffset.x;
    if (!vertical) position.y = content->Rect().anchorOffset.y;
    const Vec2 offset = CalculateOffset(position - content->Rect().anchorOffset);
    // Brings the content fully back to its limit. Elastic movement then lets it out again by the
    // reduced amount: an offset of -100 in a view of 100 leaves it about 35.5 past the limit.
    position = position + offset;
    if (movementType == ScrollMovement::Elastic) {
        const ::Rect v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

void ScrollRect::AfterUpdate() {
    SceneObject* c = content.Get();
    if (!c) return;
    // Items added this frame must count before the content is held inside its limits.
    if (LayoutGroup* layout = c->GetComponent<LayoutGroup>()) layout->Apply();
    const float dt = Time::RealDeltaTime();
    // Everything below divides by dt or scales with it.
    if (dt <= 0) return;
    const Vec2 offset = CalculateOffset({});
    if (!dragging && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 position = c->Rect().anchorOffset;
        for (int a = 0; a < 2; ++a) {
            float& pos = a == 0 ? position.x : position.y;
            float& vel = a == 0 ? velocity.x : velocity.y;
            const float off = a == 0 ? offset.x : offset.y;
            if (movementType == ScrollMovement::Elastic && off != 0) {
                // The target is the limit itself, and the velocity left from the glide carries
                // into the spring.
                pos = SmoothDamp(pos, pos + off, vel, elasticity, dt);
                if (std::abs(vel) < 1) vel = 0;
                // The spring only nears its limit; the last fraction of a unit is snapped so the view
                // comes to rest and stops reporting moves.
                if (vel == 0 && std::abs(off) < 0.5f) pos += off;
            } else if (inertia) {
                // The rate is the share of speed kept over a second, whatever the frame rate: at
                // 0.25, a speed of 1000 is 500 after half a second and 250 after one.
                vel *= std::pow(decelerationRate, dt);
                // Ends the glide, which would otherwise only shrink and never reach zero.
                if (std::abs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        SetContentPosition(position);
        if (movementType == ScrollMovement::Clamped) {
            // Measured again after the glide step. Only the axis that hit its limit loses its
            // speed.
            const Vec2 off = CalculateOffset({});
            if (off.x != 0 || off.y != 0) {
                SetContentPosition(c->Rect().anchorOffset + off);
                if (off.x != 0) velocity.x = 0;
                if (off.y != 0) velocity.y = 0;
            }
        }
    }
    if (dragging && inertia) {
        const Vec2 now = c->Rect().anchorOffset;
        const Vec2 v = (now - previousContentPosition) / dt;
        // Moves part of the way to the newest speed, 20 percent at a dt of 0.02, so one uneven
        // frame does not decide the fling and a finger held still before lifting lets it fade. The
        // cap stops frames over 0.1 seconds from overshooting.
        velocity = Vec2::Lerp(velocity, v, {std::min(1.f, dt * 10), std::min(1.f, dt * 10)});
    }
    previousContentPosition = c->Rect().anchorOffset;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const ::Rect cb = ContentBounds(), vb = ViewBounds();
    // Compares bounds and not just the position, so growing content or a resized view counts as a
    // move too. The first call only records them and sends nothing.
    if (haveLast && cb == lastContentBounds && vb == lastViewBounds) return;
    const bool first = !haveLast;
    haveLast = true;
    lastContentBounds = cb;
    lastViewBounds = vb;
    if (!first) onValueChanged.Invoke(NormalizedPosition());
}

// Runs through the normal setter, so its steps notify like other moves and do nothing while no
// content is hidden.
Tween ScrollRect::TweenVerticalPosition(float _to, float _duration) {
    return Tweens::Float(
        this, [this] { return VerticalNormalizedPosition(); },
        [this](float _v) { SetVerticalNormalizedPosition(_v); }, _to, _duration);
}
