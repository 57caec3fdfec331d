/*
 * Forwards effect names to the audio manager and its link to ExternalLink::Open.
 */
#include "game/legal/ButtonMulti.h"

#include "game/audio/AudioManager.h"
#include "game/legal/ExternalLink.h"

void ButtonMulti::MakeSound(const std::string& _id) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(_id);
}

void ButtonMulti::OpenMoreApps() {
    ExternalLink::Open(moreAppsLink, Owner());
}
