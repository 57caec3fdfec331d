#pragma once
#include <chrono>
// Plays a script as a player would: it only presses, moves, releases, keys and types through the
// input queue, once a frame, and reads the game only to wait for and check what a player would see.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayScript.h"
#include "platform/core/Math.h"

class InputQueue;

// A control as the script sees it: an active button, toggle, dropdown, slider or input field.
struct ScriptControl {
    bool interactable = false;
    Rect screenBounds;  // screen pixels, origin bottom-left, y up
};

class ScriptPlayer {
  public:
    using ControlFinder = std::function<std::vector<ScriptControl>(const std::string& _name)>;
    // Writes the drawn frame to a PNG file; false on failure.
    using Screenshooter = std::function<bool(const std::string& _file)>;

    ScriptPlayer(PlayScript _script, std::string _scriptName, InputQueue& _queue, float _step);
    void SetControlFinder(ControlFinder _finder) { finder = std::move(_finder); }
    void SetScreenshooter(Screenshooter _shooter) { shooter = std::move(_shooter); }
    // Tolerant: a tap of a named control that is not there is skipped, not a failure (random play).
    void SetTolerant(bool _tolerant) { tolerant = _tolerant; }
    // Waits give up only once their timeout has also passed on the clock: a fast headless run's game
    // time outruns a worker that still decodes or writes.
    void SetClockedWaits(bool _clocked) { clockedWaits = _clocked; }

    // Before each frame: queues this frame's input (or checks and moves on).
    void BeforeFrame();
    // After each frame is drawn: screenshots.
    void AfterFrame();
    // The game stopped (quit or frame limit) before the script was done.
    void Interrupted(const std::string& _why);

    bool Finished() const { return finished; }
    // A screenshot will be taken after the frame about to run.
    bool ScreenshotPending() const { return !pendingShot.empty(); }
    int ExitCode() const { return exitCode; }
    const std::string& Message() const { return message; }
    // The line of the command running now (0 before the first).

  private:
    // Starts a command: queues its frames of input, starts its wait or makes its check.
    void Start(const ScriptCommand& _c);
    void StartTap(const ScriptCommand& _c);
    void StartPressOrRelease(const ScriptCommand& _c);
    void StartSwipe(ScriptSwipe _direction);
    void StartCheck(const ScriptCommand& _c);
    std::vector<ScriptControl> Controls(const std::string& _name) const;
    // The centre of the first interactable control named _name, if one is shown.
    std::optional<Vec2> InteractableCentre(const std::string& _name) const;
    void QueuePress(Vec2 _at);
    void QueueRelease(Vec2 _at);  // moves there first
    void WaitUntil(std::function<bool()> _condition, std::string _what, float _timeout);
    void Fail(const std::string& _what);
    void Finish(int _code, std::string _message);
    Vec2 ToScreen(float _x, float _y) const;  // script pixels (top-left) to y-up
    int FramesFor(float _seconds) const;
    void QueueDrag(Vec2 _from, Vec2 _to, float _seconds);

    PlayScript script;
    std::string name;
    InputQueue& queue;
    float step;
    ControlFinder finder;
    Screenshooter shooter;
    size_t next = 0;
    int line = 0;
    std::deque<std::function<void()>> frames;  // one entry per frame of input
    std::function<bool()> waitFor;
    std::string waitWhat;
    float waited = 0, timeout = 0;
    std::chrono::steady_clock::time_point waitStarted;
    bool clockedWaits = false;
    std::string pendingShot;
    bool finished = false;
    bool tolerant = false;
    int exitCode = 0;
    std::string message;
};
