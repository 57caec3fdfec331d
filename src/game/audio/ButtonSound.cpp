/*
 * Plays two fixed effects through the audio manager; while none exists, the calls do nothing.
 */
#include "game/audio/ButtonSound.h"

#include "game/audio/AudioManager.h"

void ButtonSound::MakeButtonSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
}

void ButtonSound::MakeSnapshotSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("snapshot");
}
