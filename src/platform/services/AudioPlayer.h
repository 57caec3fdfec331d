#pragma once
// A sound source on a scene object: one clip, a volume, looping. A music player uses the single music
// channel; effect players share the effect channels, many at once. With no audio backend or device the
// player behaves the same without sound: IsPlaying stays true for the clip's length.
#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/services/AudioBackend.h"

class AudioPlayer : public Component {
  public:
    AudioClipPtr clip;
    bool music = false;  // plays on the music channel
    bool loop = false;
    bool playOnAwake = false;  // starts whenever the player is enabled

    float Volume() const { return volume; }
    void SetVolume(float _volume);  // clamped to 0..1, applies to the sound that is playing
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds; 0 without a clip.
    float ClipLength() const { return clip ? clip->length : 0.f; }

    // The sound system in use (null: silent). Set once at start-up.
    static void SetBackend(AudioBackend* _backend);
    static AudioBackend* Backend();

  protected:
    void OnShown() override;
    void OnHidden() override;
    void OnRemoved() override;

  private:
    float volume = 1;
    AudioVoice voice;
    bool silentPlaying = false;  // timekeeping when nothing can be heard
    double silentEnd = 0;
};
