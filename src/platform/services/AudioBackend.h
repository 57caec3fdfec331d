#pragma once
// What the audio players need from the sound system. The SDL backend implements it; without one
// (tests, no audio device) the players still keep time and report clip lengths, silently.
#include <cstdint>

class AudioClip;

// A playing sound: a channel plus the serial of the play on it, so a stale voice never touches a
// newer sound that reused the channel.
struct AudioVoice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // The music channel plays one clip at a time; starting music stops the previous one.
    virtual AudioVoice PlayMusic(const AudioClip& _clip, float _volume, bool _loop) = 0;
    virtual AudioVoice PlayEffect(const AudioClip& _clip, float _volume, bool _loop) = 0;
    virtual void Stop(AudioVoice _voice) = 0;
    virtual bool IsPlaying(AudioVoice _voice) const = 0;
    virtual void SetVolume(AudioVoice _voice, float _volume) = 0;
    // The app went to the background: every sound holds where it is, and nothing new is heard until
    // Resume, which lets them all go on from there.
    virtual void Suspend() {}
    virtual void Resume() {}
};
