#pragma once
// A sound system that only keeps books: which clips play on which channel at what volume. Channel 0 is
// the one music channel; starting music there replaces what played before.
#include <cstdint>
#include <map>

#include "platform/assets/AudioClip.h"
#include "platform/services/AudioBackend.h"

class FakeAudioBackend : public AudioBackend {
  public:
    struct Voice {
        const AudioClip* clip = nullptr;
        float volume = 0;
        uint64_t serial = 0;
    };
    std::map<int, Voice> playing;

    AudioVoice PlayMusic(const AudioClip& _clip, float _volume, bool) override {
        return Start(0, _clip, _volume);
    }
    AudioVoice PlayEffect(const AudioClip& _clip, float _volume, bool) override {
        return Start(nextChannel++, _clip, _volume);
    }
    void Stop(AudioVoice _voice) override {
        if (IsPlaying(_voice)) playing.erase(_voice.channel);
    }
    bool IsPlaying(AudioVoice _voice) const override {
        auto it = playing.find(_voice.channel);
        return it != playing.end() && it->second.serial == _voice.serial;
    }
    void SetVolume(AudioVoice _voice, float _volume) override {
        if (IsPlaying(_voice)) playing[_voice.channel].volume = _volume;
    }
    const Voice* Music() const {
        auto it = playing.find(0);
        return it == playing.end() ? nullptr : &it->second;
    }

  private:
    AudioVoice Start(int _channel, const AudioClip& _clip, float _volume) {
        playing[_channel] = {&_clip, _volume, ++serial};
        return {_channel, serial};
    }
    uint64_t serial = 0;
    int nextChannel = 1;
};
