/*
 * Checks the patrol's points, parks the object and works out its two driving times, then after the
 * initial delay builds one endless sequence of parking moves, drives, cut and pause. Callbacks in
 * the sequence switch the animators and move the container between its two parents. They hold the
 * component through a Ref, so a late one finds nothing instead of a dead object.
 */
#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/CalmMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Start has checked the points, but one may go during the initial delay; it then reads as the
// origin.
Vec3 Local(const Ref<SceneObject>& _point) {
    SceneObject* p = _point.Get();
    return p ? p->Rect().LocalPosition() : Vec3{0, 0, 0};
}
}  // namespace

std::pair<float, float> AnimPatrolWithCut::DrivingTimes(float _toCut, float _cutLength, float _duration,
                                                        float _parkingDuration, bool _reverse) {
    // A cycle shorter than its two parking moves has no time left to drive (negative times would
    // break the sequence); a cut of no length gives all the driving to the second stretch.
    const float c = std::max(0.f, _duration - 2 * _parkingDuration);
    // With _toCut 100, _cutLength 400, _duration 6 and _parkingDuration 1, c is 4 and a is 1: the
    // result is {1, 3}, or {3, 1} reversed. The clamp keeps the other time from going negative
    // when the way to the cut is longer than the cut.
    const float a = _cutLength > 0 ? std::clamp(_toCut / _cutLength * c, 0.f, c) : 0.f;
    return _reverse ? std::pair{c - a, a} : std::pair{a, c - a};
}

void AnimPatrolWithCut::Start() {
    if (!patrolStart || !parkingEnd || !cutStart || !cutEnd || !parkingStart) {
        Log::Warning("<<< Motion >>> " + Owner()->name +
                     " is missing points of its patrol; it stays where it is");
        return;
    }
    LayoutRect& rt = Rect();
    rt.SetLocalPosition(Local(patrolStart));
    rt.localScale = {parkedScale, parkedScale, parkedScale};
    MoveContainer(parked.Get());

    const float toCut = Vec3::Distance(Local(cutStart), Local(patrolStart));
    const float cutLength = Vec3::Distance(Local(cutStart), Local(cutEnd));
    std::tie(duration1, duration2) = DrivingTimes(toCut, cutLength, duration, parkingDuration, reverse);

    SetAnimationParameter("reverse", reverse);
    // The animators stand still until the first parking move starts them.
    PauseAnimation(true);
    if (CalmMotion::On()) return;  // stays parked
    Ref<AnimPatrolWithCut> self(this);
    pendingStart = Tweens::DelayedCall(initialDelay, [self] {
        if (self) self->BuildCycle();
    });
}

void AnimPatrolWithCut::BuildCycle() {
    Ref<AnimPatrolWithCut> self(this);
    LayoutRect& rt = Rect();
    seq = Tweens::CreateSequence();
    seq.SetTarget(Owner());
    // Leaving the parking place: this move and the scaling joined below run side by side. The
    // container changes its parent when the object has reached the line.
    seq.Append(Tweens::LocalMove(rt, Local(parkingEnd), parkingDuration)
                   .SetEase(Ease::Linear)
                   .OnStart([self] {
                       if (self) self->PauseAnimation(false);
                   })
                   .OnComplete([self] {
                       if (!self) return;
                       self->SetParkingOnSelf(false);
                       self->MoveContainer(self->top.Get());
                   }));
    seq.Join(Tweens::Scale(rt, 1.f, parkingDuration).SetEase(Ease::Linear));
    seq.Append(Tweens::LocalMoveX(rt, Local(cutStart).x, duration1).SetEase(Ease::Linear));
    // The cut itself: a move of zero seconds, so the object jumps.
    seq.Append(Tweens::LocalMoveX(rt, Local(cutEnd).x, 0));
    seq.Append(
        Tweens::LocalMoveX(rt, Local(parkingStart).x, duration2).SetEase(Ease::Linear).OnComplete([self] {
            if (self) self->SetParkingOnSelf(true);
        }));
    seq.Append(
        Tweens::LocalMove(rt, Local(patrolStart), parkingDuration).SetEase(Ease::Linear).OnComplete([self] {
            if (!self) return;
            self->PauseAnimation(true);
            self->MoveContainer(self->parked.Get());
        }));
    seq.Join(Tweens::Scale(rt, parkedScale, parkingDuration).SetEase(Ease::Linear));
    // Moves to the x it already has, which makes a pause of idleTime seconds. The animators start
    // again at its end, just before the loop restarts.
    seq.Append(Tweens::LocalMoveX(rt, Local(patrolStart).x, idleTime).OnComplete([self] {
        if (self) self->PauseAnimation(false);
    }));
    seq.SetLoops(-1, LoopType::Restart);
}

void AnimPatrolWithCut::SetAnimationParameter(const std::string& _name, bool _value) {
    for (auto& a : animators)
        if (Animator* anim = a.Get()) anim->SetBool(_name, _value);
}

void AnimPatrolWithCut::PauseAnimation(bool _value) {
    for (auto& a : animators)
        if (Animator* anim = a.Get()) anim->speed = _value ? 0.f : 1.f;
}

void AnimPatrolWithCut::EndTween() {
    pendingStart.Kill(false);
    seq.Kill(false);
}

void AnimPatrolWithCut::OnRemoved() {
    EndTween();
}

// Acts on the Animator of this very object, which need not be among animators.
void AnimPatrolWithCut::SetParkingOnSelf(bool _value) {
    if (Animator* own = GetComponent<Animator>()) own->SetBool("parking", _value);
}

void AnimPatrolWithCut::MoveContainer(SceneObject* _parent) {
    SceneObject* container = Owner()->Parent();
    // The container takes the object along. A new parent that is the container itself or lies
    // under it would close a loop in the hierarchy, so it is refused.
    if (container && _parent && container != _parent && !_parent->IsDescendantOf(container))
        container->SetParent(_parent, false);
}
