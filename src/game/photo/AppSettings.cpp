/*
 * Shows and hides the first child of the registered instance and opens the system settings where
 * the gallery service can. Close, like Show, acts on the registered instance, even when called on
 * another one.
 */
#include "game/photo/AppSettings.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/GalleryService.h"

namespace {
SceneObject* Panel(AppSettings* _settings) {
    // Null covers both a missing instance and an owner without children, so callers test one
    // result.
    return _settings && _settings->Owner()->ChildCount() > 0 ? _settings->Owner()->Child(0) : nullptr;
}
}  // namespace

void AppSettings::Awake() {
    Instance = this;
}

void AppSettings::Show() {
    AppSettings* settings = Instance.Get();
    SceneObject* panel = Panel(settings);
    if (!panel) {
        Log::Warning("<<< App Settings >>> No panel to show: the permission to save photos was refused");
        return;
    }
    panel->SetActive(true);
    settings->Owner()->MoveToFront();
}

void AppSettings::OpenWithNativeCapture() {
    if (GalleryService::CanOpenSettings())
        GalleryService::OpenSettings();
    else
        Log::Warning("<<< App Settings >>> Can't open app settings");
}

void AppSettings::Open() {
    OpenWithNativeCapture();
    // Raised even when the settings could not be opened.
    OnOpen.Invoke();
}

void AppSettings::Close() {
    if (SceneObject* panel = Panel(Instance.Get())) panel->SetActive(false);
}
