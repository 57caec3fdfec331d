/*
 * Plugs SDL's files, private folder and link opening into the services, and carries the insets
 * from the activity's thread to the frame loop through atomics. The native method stores them and
 * raises a flag, which ApplyAndroidInsets takes down before passing them to Screen.
 */
#include "platform/sdl/AndroidServices.h"

#if defined(__ANDROID__)
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <atomic>

#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/sdl/SdlAssetFiles.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"

namespace {
std::atomic<int> insetLeft{0}, insetTop{0}, insetRight{0}, insetBottom{0};
std::atomic<bool> insetsChanged{false};
}  // namespace

// Called by the game's activity (a subclass of SDLActivity) from View.OnApplyWindowInsetsListener
// with the display cut-out's safe insets in pixels.
extern "C" JNIEXPORT void JNICALL Java_com_dressupstudio_game_GameActivity_nativeSetSafeArea(
    JNIEnv*, jclass, jint _left, jint _top, jint _right, jint _bottom) {
    insetLeft = _left;
    insetTop = _top;
    insetRight = _right;
    insetBottom = _bottom;
    // Set last, so a frame that sees the flag also sees the values stored before it.
    insetsChanged = true;
}

void InstallAndroidServices() {
    ResourceStore::SetAssetFiles(SdlAssetFiles::Make());
    if (const char* folder = SDL_AndroidGetInternalStoragePath())
        DataFolder::SetPath(folder);
    else
        Log::Error(std::string("<<< Backend >>> No private files folder: ") + SDL_GetError());
    // SDL_OpenURL returns 0 on success, which becomes true here.
    Application::SetUrlOpener([](const std::string& _url) { return SDL_OpenURL(_url.c_str()) == 0; });
}

void ApplyAndroidInsets() {
    // The flag is cleared before the values are read: a report arriving in between raises it again
    // and is applied next frame.
    if (!insetsChanged.exchange(false)) return;
    Screen::SetSafeAreaInsets({static_cast<float>(insetLeft.load()), static_cast<float>(insetTop.load()),
                               static_cast<float>(insetRight.load()),
                               static_cast<float>(insetBottom.load())});
}
#else
// Empty elsewhere, so callers need no platform check.
void InstallAndroidServices() {}
void ApplyAndroidInsets() {}
#endif
