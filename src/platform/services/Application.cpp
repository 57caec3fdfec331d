/*
 * Gives the game its quit, its product name and the opening of links. Quit and OpenURL go through
 * replaceable handlers kept in one shared state; without them, quitting stops the frame loop and a
 * link is only logged. Both OpenURL and OpenWithDesktop check a link with IsOpenableUrl before
 * passing it on.
 */
#include "platform/services/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
struct State {
    Application::UrlOpener opener;
    Application::QuitHandler quitHandler;
};
State& S() {
    static State s;
    return s;
}
bool StartsWith(const std::string& _s, const char* _prefix) {
    return _s.rfind(_prefix, 0) == 0;
}
// Letters, digits, dots and hyphens; no empty labels, none starting or ending with a hyphen.
bool IsHostName(const std::string& _host) {
    // 253 and 63 are the DNS limits for a whole name and for one label.
    if (_host.empty() || _host.size() > 253) return false;
    size_t start = 0;
    // The <= lets a trailing dot count as an empty label: for "a.com." start reaches 6, the size,
    // and the name is refused. For "a.com" start ends at 6, past size 5, and the loop stops.
    while (start <= _host.size()) {
        size_t dot = _host.find('.', start);
        if (dot == std::string::npos) dot = _host.size();
        const std::string label = _host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            label.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-") !=
                std::string::npos)
            return false;
        start = dot + 1;
    }
    return true;
}
}  // namespace

namespace Application {
void Quit() {
    Log::Info("<<< Application >>> Quit");
    if (S().quitHandler)
        S().quitHandler();
    else
        Engine::RequestQuit();
}

void SetQuitHandler(QuitHandler _handler) {
    S().quitHandler = std::move(_handler);
}

const std::string& ProductName() {
    static const std::string name = "Dress Up Studio";
    return name;
}

bool IsOpenableUrl(const std::string& _url) {
    for (unsigned char c : _url)
        if (c <= 0x20 || c >= 0x7f) return false;  // no spaces, control or raw non-ASCII bytes in a link
    if (StartsWith(_url, "https://")) {
        const size_t end = _url.find_first_of("/?#", 8);
        std::string host = _url.substr(8, end == std::string::npos ? std::string::npos : end - 8);
        if (const size_t colon = host.find(':'); colon != std::string::npos) {
            const std::string port = host.substr(colon + 1);
            if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
                return false;
            host.resize(colon);
        }
        return IsHostName(host);
    }
    if (StartsWith(_url, "mailto:")) {
        const std::string address =
            _url.substr(7, _url.find('?') == std::string::npos ? std::string::npos : _url.find('?') - 7);
        const size_t at = address.find('@');
        if (at == 0 || at == std::string::npos || address.find('@', at + 1) != std::string::npos)
            return false;
        const std::string domain = address.substr(at + 1);
        // The allowed set lacks @, so the first character outside it must be the @ itself: this
        // proves the part before it clean, while IsHostName checks the part after. The domain
        // needs a dot, so "me@localhost" is refused.
        return domain.find('.') != std::string::npos && IsHostName(domain) &&
               address.find_first_not_of(
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._%+-") == at;
    }
    return false;
}

void OpenURL(const std::string& _url) {
    if (!IsOpenableUrl(_url)) {
        Log::Warning("<<< Application >>> Refused to open \"" + _url +
                     "\": only https and mailto links open");
        return;
    }
    Log::Info("<<< Application >>> Open URL " + _url);
    if (S().opener && !S().opener(_url))
        Log::Warning("<<< Application >>> The system could not open " + _url);
}

void SetUrlOpener(UrlOpener _opener) {
    S().opener = std::move(_opener);
}

bool OpenWithDesktop(const std::string& _url) {
    if (!IsOpenableUrl(_url)) return false;
    // Everything the child needs is made before forking: no allocation after fork in a threaded process.
    char program[] = "xdg-open";
    std::string arg = _url;
    char* argv[] = {program, arg.data(), nullptr};
    // A pipe closed by a successful exec tells whether xdg-open started at all.
    int status[2] = {-1, -1};
    if (pipe2(status, O_CLOEXEC) != 0) return false;
    // Fork twice so the browser is not our child: nothing to reap, no zombie left behind.
    const pid_t child = fork();
    if (child < 0) {
        close(status[0]);
        close(status[1]);
        return false;
    }
    if (child == 0) {
        close(status[0]);
        // A session of its own detaches the program from the game's terminal and process group.
        setsid();
        if (fork() == 0) {
            execvp(program, argv);
            const char failed = 1;
            [[maybe_unused]] const ssize_t n = write(status[1], &failed, 1);
            // _exit skips the exit handlers and stdio buffers copied from the parent, which exit
            // would run and flush a second time.
            _exit(127);
        }
        _exit(0);
    }
    // The parent's write end must close before the read below: while it is open, the pipe never
    // reports its end and the read would block after a successful exec.
    close(status[1]);
    int exitStatus = 0;
    waitpid(child, &exitStatus, 0);
    char failed = 0;
    // After a successful exec no write end is left, so n is 0; a failed one sends its byte and n
    // is 1.
    const ssize_t n = read(status[0], &failed, 1);
    close(status[0]);
    return WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0 && n == 0;
}

// Drops both handlers, so Quit falls back to stopping the frame loop and links are only logged.
void Reset() {
    S() = State{};
}
}  // namespace Application
