#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/PreferenceStore.h"

AudioPlayer* AudioManager::MusicSource() {
    return Instance ? Instance->player.Get() : nullptr;
}

void AudioManager::Awake() {
    // A reloaded first scene brings its own manager; the first one keeps the job.
    if (Instance) {
        KeepMusicWithInstance();
        return;
    }
    Instance = this;
    Owner()->KeepAcrossScenes();

    player = GetComponent<AudioPlayer>();
    if (!player) Log::Warning("<<< Audio >>> The audio manager has no music player on its object");

    for (const SoundLibraryEntry& entry : sounds) soundLibrary.try_emplace(entry.id, entry.clip);

    CheckAudioSettings();
}

void AudioManager::KeepMusicWithInstance() {
    // There is one music channel: this scene's copy of the music player would take it over at full
    // volume, and the volume slider would then steer a player nobody hears.
    if (auto* own = GetComponent<AudioPlayer>(); own && own != Instance->player.Get()) own->SetEnabled(false);
    AudioPlayer* music = Instance->player.Get();
    if (music && music->playOnAwake && music->IsRunning() && !music->IsPlaying()) music->Play();
}

void AudioManager::CheckAudioSettings() {
    if (!PreferenceStore::HasKey(MusicKey)) PreferenceStore::SetFloat(MusicKey, 1.f);
    if (!PreferenceStore::HasKey(SoundKey)) PreferenceStore::SetFloat(SoundKey, 1.f);
    // A hand-edited preference file may hold anything; keep the volumes in range.
    musicVolume = std::clamp(PreferenceStore::GetFloat(MusicKey, 1.f), 0.f, 1.f);
    soundVolume = std::clamp(PreferenceStore::GetFloat(SoundKey, 1.f), 0.f, 1.f);
    if (player) player->SetVolume(musicVolume);
}

void AudioManager::SetMusicVolume(float _value) {
    if (std::isnan(_value)) {
        Log::Warning("<<< Audio >>> Music volume NaN ignored");
        return;
    }
    musicVolume = std::clamp(_value, 0.f, 1.f);
    PreferenceStore::SetFloat(MusicKey, musicVolume);
    if (player) player->SetVolume(musicVolume);
}

void AudioManager::SetSoundVolume(float _value) {
    if (std::isnan(_value)) {
        Log::Warning("<<< Audio >>> Sound volume NaN ignored");
        return;
    }
    soundVolume = std::clamp(_value, 0.f, 1.f);
    PreferenceStore::SetFloat(SoundKey, soundVolume);
}

void AudioManager::PlaySFX(const std::string& _id) {
    auto found = soundLibrary.find(_id);
    if (found == soundLibrary.end() || !found->second) return;
    if (!sfxTemplate) {
        Log::Warning("<<< Audio >>> No sound-effect template; \"" + _id + "\" not played");
        return;
    }
    SFX* sfx = sfxTemplate.Clone();
    if (!sfx) return;
    sfx->Initialize(found->second, soundVolume);
    sfx->Owner()->SetParent(Owner(), false);
    sfx->Play();
}
