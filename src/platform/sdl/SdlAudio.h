#pragma once
// Sound through SDL2_mixer: channel 0 is the music channel, the others play effects. Without an audio
// device (headless runs, CI) it opens SDL's silent driver, so clips still decode and report lengths.
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/services/AudioBackend.h"

class SdlAudio : public AudioBackend {
  public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // _silent: decode clips (lengths) but play nothing, so players keep time on the frame clock and a
    // headless run at a fixed step repeats exactly; the mixer then runs on SDL's dummy driver.
    bool Start(bool _silent);
    bool IsOpen() const { return open; }

    // Decodes a sound file (WAV, OGG, ...); a clip without data when it cannot, with a log line. A long
    // OGG (music) is not decoded: it is read from its file as it plays, and only as music.
    AudioClipPtr Load(const std::string& _filePath);

    AudioVoice PlayMusic(const AudioClip& _clip, float _volume, bool _loop) override;
    AudioVoice PlayEffect(const AudioClip& _clip, float _volume, bool _loop) override;
    void Stop(AudioVoice _voice) override;
    bool IsPlaying(AudioVoice _voice) const override;
    void SetVolume(AudioVoice _voice, float _volume) override;
    void Suspend() override;
    void Resume() override;

  private:
    AudioVoice PlayOn(int _channel, const AudioClip& _clip, float _volume, bool _loop);
    bool LoadStream(AudioClip& _clip) const;
    AudioVoice PlayStream(const AudioClip& _clip, float _volume, bool _loop);
    bool Owns(AudioVoice _voice) const;

    bool open = false;
    bool silent = false;
    bool audioInit = false;
    bool suspended = false;
    int frequency = 0, channels = 0, bytesPerSample = 2;
    std::vector<uint64_t> serials;  // serial of the latest play on each channel
    uint64_t nextSerial = 1;
};
