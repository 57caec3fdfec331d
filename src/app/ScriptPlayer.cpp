/*
 * Plays a parsed script by turning its commands into small steps, one per frame. BeforeFrame
 * drives it: it plays one queued step and returns, otherwise polls the current wait, and starts
 * the next command only when neither is left. Start fills the frames queue, sets the wait or makes
 * a check on the spot. A screenshot is only noted before the frame and written by AfterFrame, so
 * the two must be called around each drawn frame. Success and failure both end in Finish, whose
 * first result stands.
 */
#include "app/ScriptPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/sdl/InputQueue.h"

namespace {
constexpr int Finger = 0;
std::string Quoted(const std::string& _s) {
    return "\"" + _s + "\"";
}
std::string Seconds(float _s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(_s));
    return buf;
}
}  // namespace

// A step that isn't positive falls back to 1/60 s, since FramesFor divides by it and waits advance
// by it.
ScriptPlayer::ScriptPlayer(PlayScript _script, std::string _scriptName, InputQueue& _queue, float _step)
    : script(std::move(_script)),
      name(std::move(_scriptName)),
      queue(_queue),
      step(_step > 0 ? _step : 1.f / 60.f) {}

// On a screen 1920 high, script y 100 becomes 1820. The height is read when the command starts,
// not at parsing.
Vec2 ScriptPlayer::ToScreen(float _x, float _y) const {
    return {_x, static_cast<float>(Screen::Height()) - _y};
}

// Rounds up: 0.21 s at 1/60 s is 12.6 and gives 13. The small subtraction keeps float noise from
// adding a frame when 0.2 s comes out slightly above 12.
int ScriptPlayer::FramesFor(float _seconds) const {
    return std::max(0, static_cast<int>(std::ceil(_seconds / step - 1e-4f)));
}

void ScriptPlayer::Fail(const std::string& _what) {
    Finish(1, name + ":" + std::to_string(line) + ": " + _what);
}

// Later calls change nothing, so a success can't overwrite a failure. A finger still down is
// cancelled, so the game isn't left with a held touch.
void ScriptPlayer::Finish(int _code, std::string _message) {
    if (finished) return;
    finished = true;
    exitCode = _code;
    message = std::move(_message);
    frames.clear();
    waitFor = nullptr;
    if (queue.IsDown(Finger)) queue.Cancel(Finger);
}

// The game can stop after the last step has played but before another BeforeFrame notices the end.
// That counts as success; a remaining command, step, wait or unwritten screenshot makes it a
// failure.
void ScriptPlayer::Interrupted(const std::string& _why) {
    if (finished) return;
    if (next >= script.commands.size() && frames.empty() && !waitFor && pendingShot.empty()) {
        Finish(0, {});
        return;
    }
    Fail(_why);
}

// Takes n + 2 frames: at 1/60 s a 0.2 s drag is a press, 12 moves and a release, 14 in all. Even
// zero seconds gives one move, and the last has t = 1, so the finger is at _to before it lifts.
void ScriptPlayer::QueueDrag(Vec2 _from, Vec2 _to, float _seconds) {
    const int n = std::max(1, FramesFor(_seconds));
    frames.push_back([this, _from] { queue.Press(Finger, _from); });
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const Vec2 p = _from + (_to - _from) * t;
        frames.push_back([this, p] { queue.Move(Finger, p); });
    }
    frames.push_back([this, _to] { queue.Release(Finger, _to); });
}

std::vector<ScriptControl> ScriptPlayer::Controls(const std::string& _name) const {
    return finder ? finder(_name) : std::vector<ScriptControl>{};
}

std::optional<Vec2> ScriptPlayer::InteractableCentre(const std::string& _name) const {
    for (const ScriptControl& c : Controls(_name))
        if (c.interactable) return c.screenBounds.Center();
    return std::nullopt;
}

void ScriptPlayer::QueuePress(Vec2 _at) {
    frames.push_back([this, _at] { queue.Press(Finger, _at); });
}

void ScriptPlayer::QueueRelease(Vec2 _at) {
    frames.push_back([this, _at] {
        queue.Move(Finger, _at);
        queue.Release(Finger, _at);
    });
}

// Restarts both measures of the wait: game time in waited and real time in waitStarted. There is
// room for one wait only, which holds because Start runs when none is left.
void ScriptPlayer::WaitUntil(std::function<bool()> _condition, std::string _what, float _timeout) {
    waitFor = std::move(_condition);
    waitWhat = std::move(_what);
    waited = 0;
    timeout = _timeout;
    waitStarted = std::chrono::steady_clock::now();
}

void ScriptPlayer::StartTap(const ScriptCommand& _c) {
    std::optional<Vec2> at;
    if (_c.op == ScriptOp::TapPoint)
        at = ToScreen(_c.numbers[0], _c.numbers[1]);
    else
        at = InteractableCentre(_c.text);
    // The point is fixed here for both the press and the release a frame later, even if the
    // control moves in between.
    if (at) {
        QueuePress(*at);
        frames.push_back([this, p = *at] { queue.Release(Finger, p); });
    } else if (tolerant) {
        Log::Info("<<< Script >>> Skipped tap " + Quoted(_c.text) + ": no such control here");
    } else {
        Fail("no active, interactable control named " + Quoted(_c.text) + " to tap");
    }
}

void ScriptPlayer::StartPressOrRelease(const ScriptCommand& _c) {
    const bool byName = _c.op == ScriptOp::PressName || _c.op == ScriptOp::ReleaseName;
    if (_c.op == ScriptOp::Press || _c.op == ScriptOp::PressName) {
        const std::optional<Vec2> at =
            byName ? InteractableCentre(_c.text) : ToScreen(_c.numbers[0], _c.numbers[1]);
        if (at)
            QueuePress(*at);
        else
            Fail("no active, interactable control named " + Quoted(_c.text) + " to press");
        return;
    }
    // Start runs once earlier steps are played, so the press of an earlier command has already
    // been sent to the queue.
    if (!queue.IsDown(Finger)) {
        Fail("release without a press");
        return;
    }
    if (!byName) {
        QueueRelease(ToScreen(_c.numbers[0], _c.numbers[1]));
        return;
    }
    // The control may have changed while held (a lock shown, a panel opened): any active one.
    const auto found = Controls(_c.text);
    if (found.empty())
        Fail("no active control named " + Quoted(_c.text) + " to release on");
    else
        QueueRelease(found.front().screenBounds.Center());
}

void ScriptPlayer::StartSwipe(ScriptSwipe _direction) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vec2 c{w * 0.5f, h * 0.5f};
    Vec2 d;
    switch (_direction) {
        case ScriptSwipe::Left:
            d = {-w * 0.3f, 0};
            break;
        case ScriptSwipe::Right:
            d = {w * 0.3f, 0};
            break;
        case ScriptSwipe::Up:
            d = {0, h * 0.25f};
            break;
        case ScriptSwipe::Down:
            d = {0, -h * 0.25f};
            break;
    }
    // d is half the way, so the swipe is centred: on a screen 1000 wide, Left goes from x 800 to
    // 200. Up adds to y because y grows upwards here.
    QueueDrag(c - d, c + d, 0.2f);
}

void ScriptPlayer::StartCheck(const ScriptCommand& _c) {
    if (_c.op == ScriptOp::ExpectObject || _c.op == ScriptOp::ExpectNoObject) {
        const bool wanted = _c.op == ScriptOp::ExpectObject;
        if ((FindObject(_c.text) != nullptr) != wanted)
            Fail(std::string(wanted ? "expected an active object" : "expected no active object") + " named " +
                 Quoted(_c.text));
        return;
    }
    // Several controls may share the name: one interactable match satisfies ExpectInteractable,
    // while ExpectNotInteractable needs all of them off. An absent control fails both.
    const auto found = Controls(_c.text);
    if (found.empty()) {
        Fail("no active control named " + Quoted(_c.text));
        return;
    }
    bool any = false;
    for (auto& c : found) any = any || c.interactable;
    if (_c.op == ScriptOp::ExpectInteractable && !any) Fail(Quoted(_c.text) + " is not interactable");
    if (_c.op == ScriptOp::ExpectNotInteractable && any) Fail(Quoted(_c.text) + " is interactable");
}

void ScriptPlayer::Start(const ScriptCommand& _c) {
    line = _c.line;
    const auto& n = _c.numbers;
    switch (_c.op) {
        case ScriptOp::TapPoint:
        case ScriptOp::TapName:
            StartTap(_c);
            break;
        case ScriptOp::Press:
        case ScriptOp::PressName:
        case ScriptOp::Release:
        case ScriptOp::ReleaseName:
            StartPressOrRelease(_c);
            break;
        case ScriptOp::Drag:
            QueueDrag(ToScreen(n[0], n[1]), ToScreen(n[2], n[3]), n[4]);
            break;
        case ScriptOp::Swipe:
            StartSwipe(_c.direction);
            break;
        case ScriptOp::Key: {
            const KeyCode k = _c.key == ScriptKey::Back ? KeyCode::Escape : KeyCode::Return;
            frames.push_back([this, k] { queue.Key(k); });
            break;
        }
        case ScriptOp::Type:
            frames.push_back([this, text = _c.text] { queue.Text(text); });
            break;
        case ScriptOp::Wait:
            for (int i = FramesFor(n[0]); i > 0; --i) frames.push_back([] {});
            break;
        case ScriptOp::Frames:
            for (int i = static_cast<int>(n[0]); i > 0; --i) frames.push_back([] {});
            break;
        case ScriptOp::UntilScene:
            WaitUntil(
                [scene = _c.text] {
                    return SceneManager::ActiveSceneName() == scene && !SceneManager::IsChangingScene();
                },
                "scene " + Quoted(_c.text), n[0]);
            break;
        case ScriptOp::UntilObject:
            WaitUntil([object = _c.text] { return FindObject(object) != nullptr; },
                      "object " + Quoted(_c.text), n[0]);
            break;
        case ScriptOp::UntilNoObject:
            WaitUntil([object = _c.text] { return FindObject(object) == nullptr; },
                      "no object " + Quoted(_c.text), n[0]);
            break;
        case ScriptOp::UntilInteractable:
        case ScriptOp::UntilNotInteractable: {
            const bool wanted = _c.op == ScriptOp::UntilInteractable;
            WaitUntil(
                [this, name = _c.text, wanted] {
                    bool any = false;
                    for (auto& c : Controls(name)) any = any || c.interactable;
                    // With no match any stays false, which would pass as not interactable, so a
                    // missing control is ruled out separately.
                    return any == wanted && !Controls(name).empty();
                },
                Quoted(_c.text) + (wanted ? " to be interactable" : " to be not interactable"), n[0]);
            break;
        }
        case ScriptOp::ExpectObject:
        case ScriptOp::ExpectNoObject:
        case ScriptOp::ExpectInteractable:
        case ScriptOp::ExpectNotInteractable:
            StartCheck(_c);
            break;
        case ScriptOp::Screenshot:
            frames.push_back([this, file = _c.text] { pendingShot = file; });
            break;
        case ScriptOp::App:
            frames.push_back([this, e = _c.appEvent] { queue.Lifecycle(e); });
            break;
        case ScriptOp::Quit:
            // Finishing comes first, so an Interrupted call brought on by the quit finds the
            // script done and keeps exit code 0.
            Finish(0, {});
            Engine::RequestQuit();
            break;
    }
}

void ScriptPlayer::BeforeFrame() {
    while (!finished) {
        if (!frames.empty()) {
            auto input = std::move(frames.front());
            frames.pop_front();
            input();
            return;
        }
        if (waitFor) {
            // Tested before the timeout, so a wait of 0 s still succeeds if its condition already
            // holds. The next command then starts in the same frame.
            if (waitFor()) {
                waitFor = nullptr;
                continue;
            }
            const std::chrono::duration<float> real = std::chrono::steady_clock::now() - waitStarted;
            // With clocked waits both measures must run out: if a headless run covers a 10 s
            // timeout in 1 s, it keeps polling for about 9 s more.
            if (waited >= timeout - 1e-4f && (!clockedWaits || real.count() >= timeout)) {
                Fail("waited " + Seconds(timeout) + " for " + waitWhat + " in vain");
                return;
            }
            waited += step;
            return;  // one more frame
        }
        if (next >= script.commands.size()) {
            Finish(0, {});
            return;
        }
        Start(script.commands[next++]);
    }
}

void ScriptPlayer::AfterFrame() {
    if (pendingShot.empty()) return;
    const std::string file = std::move(pendingShot);
    pendingShot.clear();
    if (!shooter || !shooter(file)) Fail("could not write the screenshot " + Quoted(file));
}
