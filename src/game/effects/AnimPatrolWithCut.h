#pragma once
// A decorative object (a car on the street) that leaves its parking place, drives along a line, jumps
// from one point of the line to another (the cut, hidden behind scenery), drives on, parks again,
// rests and starts over, forever. Its animation controllers play only while it moves.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Animator.h"

class AnimPatrolWithCut : public Component {
  public:
    // Design-time fields: points read as local positions in the object's parent space.
    Ref<SceneObject> patrolStart;   // the parking place: start and end of every cycle
    Ref<SceneObject> parkingEnd;    // where it reaches the line
    Ref<SceneObject> cutStart;      // it jumps away from here ...
    Ref<SceneObject> cutEnd;        // ... and lands here
    Ref<SceneObject> parkingStart;  // where it leaves the line to park
    float parkedScale = 0.7f;
    float duration = 2;         // moving time of one cycle, seconds
    float parkingDuration = 1;  // leaving and entering the parking place, each
    float idleTime = 4;         // parked pause at the end of a cycle
    std::vector<Ref<Animator>> animators;
    bool reverse = false;
    float initialDelay = 8;
    Ref<SceneObject> parked;  // the container's parent while parked (behind the scenery)
    Ref<SceneObject> top;     // the container's parent while moving (in front of it)

    Sequence seq;
    float duration1 = 0;
    float duration2 = 0;

    // The two driving times of a cycle: the moving time left after both parking moves, split in the
    // ratio of the way to the cut to the cut's length (swapped when reversed).
    static std::pair<float, float> DrivingTimes(float _toCut, float _cutLength, float _duration,
                                                float _parkingDuration, bool _reverse);

    void SetAnimationParameter(const std::string& _name, bool _value);
    void PauseAnimation(bool _value);
    // Stops the cycle where it stands (leaving the scene).
    void EndTween();

  protected:
    void Start() override;
    void OnRemoved() override;

  private:
    void BuildCycle();
    void SetParkingOnSelf(bool _value);
    void MoveContainer(SceneObject* _parent);
    Tween pendingStart;  // the initial delay
};
