/*
 * Turns the app's background, foreground and low-memory events into work on sound, preferences and
 * memory. Handle picks the handler, and one flag shared by the two transitions makes a repeated
 * event a no-op. Going to the background runs the registered work between pausing the audio and
 * saving.
 */
#include "platform/services/AppLifecycle.h"

#include <map>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/Memory.h"
#include "platform/services/PreferenceStore.h"

namespace {
bool inBackground = false;

std::map<int, std::function<void()>>& BackgroundWork() {
    static std::map<int, std::function<void()>> work;
    return work;
}

// The flag is set before the work runs, so a Background event raised by a handler returns at once
// instead of recursing.
void EnterBackground() {
    if (inBackground) return;
    inBackground = true;
    if (AudioBackend* audio = AudioPlayer::Backend()) audio->Suspend();
    // The system may end the app from here on without telling it.
    const auto work = BackgroundWork();  // a handler may remove itself
    // The map is ordered by id, so work runs in the order it was added. As this walks a copy, work
    // removed by an earlier handler still runs this time.
    for (const auto& [id, w] : work) Guarded("background work", w);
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

// Ids start at 1 and are not reused after a removal, so a stale id cannot remove someone else's
// work.
int AddBackgroundWork(std::function<void()> _work) {
    static int next = 0;
    BackgroundWork()[++next] = std::move(_work);
    return next;
}

void RemoveBackgroundWork(int _id) {
    BackgroundWork().erase(_id);
}

// Registered work stays and audio is not resumed; only the flag changes.
void Reset() {
    inBackground = false;
}
}  // namespace AppLifecycle
