#pragma once
// The app's life on a phone: the system sends it to the background (another app, the home key, the
// screen off; on the desktop the window minimized or unfocused), brings it back, or warns that memory
// runs low, and may end a backgrounded app at any time without a word. The backend reports these
// events (a play script sends them through the input queue), and the app answers them here.
#include <functional>
#include <string>

enum class AppEvent { Background, Foreground, LowMemory };

namespace AppLifecycle {
// Into the background: music and sounds pause and the preferences are written, so a kill loses
// nothing. Back in the foreground: the music goes on where it was. Low memory: the memory reclaim
// runs (cached libraries stay). A repeated background or foreground (focus lost, then minimized)
// does nothing more.
void Handle(AppEvent _event);
// Work to do on going to the background before the preferences are written (the game keeps what the
// player is doing); returns an id for RemoveBackgroundWork.
int AddBackgroundWork(std::function<void()> _work);
void RemoveBackgroundWork(int _id);
// "background", "foreground", "low-memory"; false for anything else.
inline bool Parse(const std::string& _name, AppEvent& _event) {
    if (_name == "background")
        _event = AppEvent::Background;
    else if (_name == "foreground")
        _event = AppEvent::Foreground;
    else if (_name == "low-memory")
        _event = AppEvent::LowMemory;
    else
        return false;
    return true;
}
// Back to the foreground state without doing anything (tests, a new run).
void Reset();
}  // namespace AppLifecycle
