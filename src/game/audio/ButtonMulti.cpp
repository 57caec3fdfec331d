/*
 * Passes sound names to the audio manager, staying silent without one, and opens the link.
 */
#include "game/audio/ButtonMulti.h"

#include "game/audio/AudioManager.h"
#include "platform/services/Application.h"

void ButtonMulti::MakeSound(const std::string& _id) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(_id);
}

void ButtonMulti::OpenMoreApps() {
    Application::OpenURL(moreAppsLink);
}
