/*
 * Initialize has to come before Play, since it finds the player that Play starts and the end
 * routine measures.
 */
#include "game/audio/SFX.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AudioPlayer.h"

void SFX::Awake() {
    Owner()->KeepAcrossScenes();
}

SFX* SFX::Initialize(AudioClipPtr _clip, float _volume) {
    player = GetComponent<AudioPlayer>();
    if (!player) {
        Log::Warning("<<< Audio >>> Sound effect object without an audio player");
        return this;
    }
    player->clip = std::move(_clip);
    player->SetVolume(_volume);
    return this;
}

void SFX::Play() {
    if (playRoutine) return;
    if (player) player->Play();
    playRoutine = StartRoutine(DestroyOnEndRoutine(sfxEndDelay));
}

Routine SFX::DestroyOnEndRoutine(float _delay) {
    // Without a player the length is 0, so only the delay counts; a 3 second clip with the default
    // delay goes after 5.
    const float length = player ? player->ClipLength() : 0.f;
    co_await Seconds{length};
    co_await Seconds{_delay};
    SceneObject::Destroy(Owner());
}
