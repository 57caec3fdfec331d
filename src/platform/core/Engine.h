#pragma once
// The frame loop. One frame:
//   input -> time -> input hooks (interface events) -> finished async loads -> fixed steps -> Start
//   -> Update -> routines -> tweens -> AfterUpdate -> deferred destruction -> draw -> end-of-frame
//   routines -> deferred destruction -> scene activation.
#include <functional>

class Backend {
  public:
    virtual ~Backend() = default;
    virtual void PollInput() {}
    virtual void Draw() {}
};

enum class FramePhase { Input, PreDraw, PostFrame };

namespace Engine {
void SetBackend(Backend* _backend);
Backend* GetBackend();
// Runs one frame; _realSeconds is ignored when a fixed frame step is set.
void Frame(float _realSeconds);
void RunFrames(int _count, float _step = 1.f / 60.f);
void AddHook(FramePhase _phase, std::function<void()> _hook);
// Work in flight that no routine, tween or load shows (a file written on a worker, a notice on a
// timer): the loop runs the next frame at the display's pace rather than waiting for input.
void WantNextFrame();
// How long the loop may wait for input after this frame and miss nothing: 0 while a tween runs, a
// routine waits frame by frame, a load or scene change is under way, a finger is down or a
// component asked for the next frame; else until the next routine's timer, at most _longest.
double QuietSeconds(double _longest);
void RequestQuit();
bool QuitRequested();
// Tears everything down: scenes, routines, tweens, pending loads, time and input (tests).
void Reset();
}  // namespace Engine
