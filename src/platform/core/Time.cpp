/*
 * Turns the frame loop's measured seconds into real time, scaled game time and a count of fixed
 * steps. BeginFrame advances the clocks and fills the accumulator; ConsumeFixedSteps then drains
 * it, so it belongs after BeginFrame in each frame.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace {
float deltaTime = 0;
float realDeltaTime = 0;
float timeScale = 1;
double gameTime = 0;
double realTime = 0;
uint64_t frameCount = 0;
float fixedFrameStep = 0;
double fixedAccumulator = 0;
}  // namespace

namespace Time {
float DeltaTime() {
    return deltaTime;
}
float RealDeltaTime() {
    return realDeltaTime;
}
void SetTimeScale(float _scale) {
    timeScale = std::max(0.f, _scale);
}
double GameTime() {
    return gameTime;
}
double RealTime() {
    return realTime;
}
uint64_t FrameCount() {
    return frameCount;
}
void SetFixedFrameStep(float _seconds) {
    fixedFrameStep = std::max(0.f, _seconds);
}
float FixedFrameStep() {
    return fixedFrameStep;
}

void BeginFrame(float _realSeconds) {
    ++frameCount;
    // A long stall (debugger, window drag) must not become one huge step.
    realDeltaTime = fixedFrameStep > 0 ? fixedFrameStep : std::clamp(_realSeconds, 0.f, LongestFrameStep);
    // A time scale of 0 stops game time and fixed steps while real time goes on.
    deltaTime = realDeltaTime * timeScale;
    realTime += realDeltaTime;
    gameTime += deltaTime;
    fixedAccumulator += deltaTime;
}

// A game step of 0.05 s gives 2 steps and leaves about 0.01 s for the next frame.
int ConsumeFixedSteps() {
    int steps = 0;
    // Small epsilon so 0.02 s frames give exactly one step despite rounding.
    while (fixedAccumulator + 1e-7 >= FixedDeltaTime && steps < 10) {
        fixedAccumulator -= FixedDeltaTime;
        ++steps;
    }
    // At the cap the backlog is dropped, so slow frames cannot pile up ever more steps.
    if (steps == 10) fixedAccumulator = 0;
    return steps;
}

// The fixed frame step is kept.
void Reset() {
    deltaTime = realDeltaTime = 0;
    timeScale = 1;
    gameTime = realTime = 0;
    frameCount = 0;
    fixedAccumulator = 0;
}
}  // namespace Time
