#include "app/ExitPaths.h"

#include <csignal>

#include "platform/services/PreferenceStore.h"

namespace {
volatile std::sig_atomic_t received = 0;
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[3] = {};

void OnSignal(int _signal) {
    received = _signal;
}
}  // namespace

namespace ExitPaths {
void InstallSignalHandlers() {
    received = 0;
    for (size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // A second signal is not caught: it ends a run that does not stop by itself.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(Signals[i], &action, &previous[i]);
    }
}

void RestoreSignalHandlers() {
    for (size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &previous[i], nullptr);
}

int SignalReceived() {
    return received;
}

void OnDisplayLost() {
    PreferenceStore::Save();
}
}  // namespace ExitPaths
