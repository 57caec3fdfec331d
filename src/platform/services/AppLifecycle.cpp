#include "platform/services/AppLifecycle.h"

#include "platform/core/Log.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/Memory.h"
#include "platform/services/PreferenceStore.h"

namespace {
bool inBackground = false;

void EnterBackground() {
    if (inBackground) return;
    inBackground = true;
    if (AudioBackend* audio = AudioPlayer::Backend()) audio->Suspend();
    // The system may end the app from here on without telling it.
    if (PreferenceStore::Save())
        Log::Info("<<< App >>> In the background: sounds paused, preferences saved");
    else
        Log::Warning("<<< App >>> In the background: sounds paused, but the preferences could not be saved");
}

void EnterForeground() {
    if (!inBackground) return;
    inBackground = false;
    if (AudioBackend* audio = AudioPlayer::Backend()) audio->Resume();
    Log::Info("<<< App >>> Back in the foreground: music resumed");
}

void LowMemory() {
    // Only what nobody holds goes; the cached sprite libraries stay for the whole run.
    Memory::ReclaimUnused();
    Log::Warning("<<< App >>> Low memory: unused memory reclaimed");
}
}  // namespace

namespace AppLifecycle {
void Handle(AppEvent _event) {
    switch (_event) {
        case AppEvent::Background:
            EnterBackground();
            break;
        case AppEvent::Foreground:
            EnterForeground();
            break;
        case AppEvent::LowMemory:
            LowMemory();
            break;
    }
}

void Reset() {
    inBackground = false;
}
}  // namespace AppLifecycle
