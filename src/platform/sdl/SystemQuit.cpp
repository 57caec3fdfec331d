/*
 * On Android, routes the application's quit through a handler that saves preferences, looks up
 * System.exit over JNI step by step and calls it, or stops the frame loop if a step fails;
 * elsewhere installing does nothing.
 */
#include "platform/sdl/SystemQuit.h"

#if defined(__ANDROID__)
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/PreferenceStore.h"

namespace {
void SystemExit() {
    // System.exit does not return, so what the player set must be on disk first.
    PreferenceStore::Save();
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jclass system = env ? env->FindClass("java/lang/System") : nullptr;
    jmethodID exitMethod = system ? env->GetStaticMethodID(system, "exit", "(I)V") : nullptr;
    if (!exitMethod) {
        Log::Error("<<< Application >>> java.lang.System.exit is not reachable; ending the frame loop instead");
        // A failed class or method lookup leaves a Java exception pending, and most JNI calls are
        // illegal until it is cleared.
        if (env && env->ExceptionCheck()) env->ExceptionClear();
        Engine::RequestQuit();
        return;
    }
    env->CallStaticVoidMethod(system, exitMethod, static_cast<jint>(0));
}
}  // namespace

void InstallSystemQuit() {
    Application::SetQuitHandler(SystemExit);
}
#else
void InstallSystemQuit() {}
#endif
