#include "app/ScriptPlayer.h"

#include <cmath>
#include <cstdio>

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

ScriptPlayer::ScriptPlayer(PlayScript _script, std::string _scriptName, InputQueue& _queue, float _step)
    : script(std::move(_script)),
      name(std::move(_scriptName)),
      queue(_queue),
      step(_step > 0 ? _step : 1.f / 60.f) {}

Vec2 ScriptPlayer::ToScreen(float _x, float _y) const {
    return {_x, static_cast<float>(Screen::Height()) - _y};
}

int ScriptPlayer::FramesFor(float _seconds) const {
    return std::max(0, static_cast<int>(std::ceil(_seconds / step - 1e-4f)));
}

void ScriptPlayer::Fail(const std::string& _what) {
    Finish(1, name + ":" + std::to_string(line) + ": " + _what);
}

void ScriptPlayer::Finish(int _code, std::string _message) {
    if (finished) return;
    finished = true;
    exitCode = _code;
    message = std::move(_message);
    frames.clear();
    waitFor = nullptr;
    if (queue.IsDown(Finger)) queue.Cancel(Finger);
}

void ScriptPlayer::Interrupted(const std::string& _why) {
    if (finished) return;
    if (next >= script.commands.size() && frames.empty() && !waitFor && pendingShot.empty()) {
        Finish(0, {});
        return;
    }
    Fail(_why);
}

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

void ScriptPlayer::Start(const ScriptCommand& _c) {
    line = _c.line;
    const auto& n = _c.numbers;
    auto controls = [&](const std::string& _name) {
        return finder ? finder(_name) : std::vector<ScriptControl>{};
    };
    switch (_c.op) {
        case ScriptOp::TapPoint: {
            const Vec2 p = ToScreen(n[0], n[1]);
            frames.push_back([this, p] { queue.Press(Finger, p); });
            frames.push_back([this, p] { queue.Release(Finger, p); });
            break;
        }
        case ScriptOp::TapName: {
            for (const ScriptControl& c : controls(_c.text)) {
                if (!c.interactable) continue;
                const Vec2 p = c.screenBounds.Center();
                frames.push_back([this, p] { queue.Press(Finger, p); });
                frames.push_back([this, p] { queue.Release(Finger, p); });
                return;
            }
            if (tolerant) {
                Log::Info("<<< Script >>> Skipped tap " + Quoted(_c.text) + ": no such control here");
                break;
            }
            Fail("no active, interactable control named " + Quoted(_c.text) + " to tap");
            break;
        }
        case ScriptOp::Press: {
            const Vec2 p = ToScreen(n[0], n[1]);
            frames.push_back([this, p] { queue.Press(Finger, p); });
            break;
        }
        case ScriptOp::Release: {
            const Vec2 p = ToScreen(n[0], n[1]);
            if (!queue.IsDown(Finger)) {
                Fail("release without a press");
                return;
            }
            frames.push_back([this, p] {
                queue.Move(Finger, p);
                queue.Release(Finger, p);
            });
            break;
        }
        case ScriptOp::PressName: {
            for (const ScriptControl& c : controls(_c.text)) {
                if (!c.interactable) continue;
                const Vec2 p = c.screenBounds.Center();
                frames.push_back([this, p] { queue.Press(Finger, p); });
                return;
            }
            Fail("no active, interactable control named " + Quoted(_c.text) + " to press");
            break;
        }
        case ScriptOp::ReleaseName: {
            if (!queue.IsDown(Finger)) {
                Fail("release without a press");
                return;
            }
            // The control may have changed while held (a lock shown, a panel opened): any active one.
            const auto found = controls(_c.text);
            if (found.empty()) {
                Fail("no active control named " + Quoted(_c.text) + " to release on");
                return;
            }
            const Vec2 p = found.front().screenBounds.Center();
            frames.push_back([this, p] {
                queue.Move(Finger, p);
                queue.Release(Finger, p);
            });
            break;
        }
        case ScriptOp::Drag:
            QueueDrag(ToScreen(n[0], n[1]), ToScreen(n[2], n[3]), n[4]);
            break;
        case ScriptOp::Swipe: {
            const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
            const Vec2 c{w * 0.5f, h * 0.5f};
            Vec2 d;
            switch (_c.direction) {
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
            QueueDrag(c - d, c + d, 0.2f);
            break;
        }
        case ScriptOp::Key: {
            const KeyCode k = _c.key == ScriptKey::Back ? KeyCode::Escape : KeyCode::Return;
            frames.push_back([this, k] { queue.Key(k); });
            break;
        }
        case ScriptOp::Type: {
            const std::string text = _c.text;
            frames.push_back([this, text] { queue.Text(text); });
            break;
        }
        case ScriptOp::Wait:
            for (int i = FramesFor(n[0]); i > 0; --i) frames.push_back([] {});
            break;
        case ScriptOp::Frames:
            for (int i = static_cast<int>(n[0]); i > 0; --i) frames.push_back([] {});
            break;
        case ScriptOp::UntilScene: {
            const std::string scene = _c.text;
            waitFor = [scene] {
                return SceneManager::ActiveSceneName() == scene && !SceneManager::IsChangingScene();
            };
            waitWhat = "scene " + Quoted(scene);
            waited = 0;
            timeout = n[0];
            break;
        }
        case ScriptOp::UntilObject: {
            const std::string object = _c.text;
            waitFor = [object] { return FindObject(object) != nullptr; };
            waitWhat = "object " + Quoted(object);
            waited = 0;
            timeout = n[0];
            break;
        }
        case ScriptOp::UntilNoObject: {
            const std::string object = _c.text;
            waitFor = [object] { return FindObject(object) == nullptr; };
            waitWhat = "no object " + Quoted(object);
            waited = 0;
            timeout = n[0];
            break;
        }
        case ScriptOp::ExpectObject:
            if (!FindObject(_c.text)) Fail("expected an active object named " + Quoted(_c.text));
            break;
        case ScriptOp::ExpectNoObject:
            if (FindObject(_c.text)) Fail("expected no active object named " + Quoted(_c.text));
            break;
        case ScriptOp::ExpectInteractable:
        case ScriptOp::ExpectNotInteractable: {
            const auto found = controls(_c.text);
            if (found.empty()) {
                Fail("no active control named " + Quoted(_c.text));
                break;
            }
            bool any = false;
            for (auto& c : found) any = any || c.interactable;
            if (_c.op == ScriptOp::ExpectInteractable && !any) Fail(Quoted(_c.text) + " is not interactable");
            if (_c.op == ScriptOp::ExpectNotInteractable && any) Fail(Quoted(_c.text) + " is interactable");
            break;
        }
        case ScriptOp::Screenshot: {
            const std::string file = _c.text;
            frames.push_back([this, file] { pendingShot = file; });
            break;
        }
        case ScriptOp::App: {
            const AppEvent e = _c.appEvent;
            frames.push_back([this, e] { queue.Lifecycle(e); });
            break;
        }
        case ScriptOp::Quit:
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
            if (waitFor()) {
                waitFor = nullptr;
                continue;
            }
            if (waited >= timeout - 1e-4f) {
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
