#pragma once
// The application as the game sees it: quit, product name, opening a URL in the system.
#include <functional>
#include <string>

namespace Application {
// Ends the game: by default the frame loop stops at the end of this frame and the app shuts down
// cleanly (preferences written, exit status 0). A port whose system ends apps its own way installs
// that way with SetQuitHandler (the Android backend calls the runtime's exit).
void Quit();
using QuitHandler = std::function<void()>;
void SetQuitHandler(QuitHandler _handler);
const std::string& ProductName();  // "Dress Up Studio"
// Opens http, https, market and mailto links in the system; anything else is refused with a log line.
void OpenURL(const std::string& _url);
// How links reach the system (the desktop backend installs one); without one they are only logged.
using UrlOpener = std::function<bool(const std::string& _url)>;
void SetUrlOpener(UrlOpener _opener);
// Hands the URL to xdg-open as a separate program (argv, no shell); false when it cannot start.
bool OpenWithDesktop(const std::string& _url);
// https with a host name (and maybe a port), or mailto with one address; printable ASCII only, no
// spaces. Every other link is refused before it reaches the system.
bool IsOpenableUrl(const std::string& _url);
void Reset();  // tests
}  // namespace Application
