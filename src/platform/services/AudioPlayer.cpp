/*
 * Plays one clip through the shared backend, or merely keeps its time when no voice comes back.
 * Play leaves either a voice or a silent end time behind, and Stop clears both. IsPlaying
 * therefore asks the voice first and the clock second.
 */
#include "platform/services/AudioPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
AudioBackend*& CurrentBackend() {
    static AudioBackend* backend = nullptr;
    return backend;
}
}  // namespace

void AudioPlayer::SetBackend(AudioBackend* _backend) {
    CurrentBackend() = _backend;
}
AudioBackend* AudioPlayer::Backend() {
    return CurrentBackend();
}

void AudioPlayer::SetVolume(float _volume) {
    volume = std::clamp(_volume, 0.f, 1.f);
    if (voice && Backend()) Backend()->SetVolume(voice, volume);
}

void AudioPlayer::Play() {
    // Runs before the clip check, so a Play without a clip still ends the earlier sound.
    Stop();
    if (!clip) {
        Log::Warning("<<< Audio >>> Play without a clip on " + Name());
        return;
    }
    if (AudioBackend* b = Backend(); b && clip->native)
        voice = music ? b->PlayMusic(*clip, volume, loop) : b->PlayEffect(*clip, volume, loop);
    if (!voice) {
        // Nothing to hear (no device, or every channel busy): keep the clip's time so callers that
        // wait for the end of a sound still see it end.
        silentPlaying = true;
        silentEnd = Time::RealTime() + clip->length;
    }
}

void AudioPlayer::Stop() {
    if (voice && Backend()) Backend()->Stop(voice);
    voice = {};
    silentPlaying = false;
}

bool AudioPlayer::IsPlaying() const {
    if (voice) return Backend() && Backend()->IsPlaying(voice);
    if (!silentPlaying) return false;
    // Silent timing: a 2 s clip started at 10.0 reports true until just before 12.0, a looping one
    // until Stop.
    return loop || Time::RealTime() < silentEnd;
}

void AudioPlayer::OnShown() {
    if (playOnAwake) Play();
}

void AudioPlayer::OnHidden() {
    Stop();
}
void AudioPlayer::OnRemoved() {
    Stop();
}
