#pragma once
// Frame time. Game time is scaled by the time scale; unscaled time is not. With a fixed frame step
// (tests and scripted runs) every frame advances both by the same amount, so runs repeat exactly.
#include <cstdint>

namespace Time {
constexpr float FixedDeltaTime = 0.02f;
// A real-time frame never advances time by more than this (a stall does not jump the game ahead).
constexpr float LongestFrameStep = 0.1f;
float DeltaTime();
float RealDeltaTime();
void SetTimeScale(float _scale);
double GameTime();  // sum of scaled steps
double RealTime();  // sum of unscaled steps
uint64_t FrameCount();

// 0 means real time measured by the frame loop.
void SetFixedFrameStep(float _seconds);
float FixedFrameStep();

// Frame loop hook: starts a new frame with this many real seconds since the last one.
void BeginFrame(float _realSeconds);
// Fixed steps due this frame (fixed-step accumulator).
int ConsumeFixedSteps();
void Reset();
}  // namespace Time
