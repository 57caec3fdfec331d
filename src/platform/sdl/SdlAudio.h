#pragma once
// Sound through SDL2_mixer: channel 0 is the music channel, the others play effects. Without an audio
// device (headless runs, CI) it opens SDL's silent driver, so clips still decode and report lengths.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
    // _inBackground: the device is probed on a thread (with its let-down, a tenth of a second) and the first
    // frames don't wait for it. Clips loaded meanwhile are decoded once it is open, music asked for
    // meanwhile starts then, and effects asked for meanwhile are not heard.
    bool Start(bool _silent, bool _inBackground = false);
    bool IsOpen() const { return open; }
    bool IsOpening() const { return opener.joinable(); }
    // Called every frame: finishes the set-up once the device is open.
    void Poll();
    // Runs on the probing thread before it probes (tests hold the device closed with it).
    std::function<void()> beforeProbe;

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
    bool Open(const char* _driver);
    bool Finish(bool _opened);
    bool Settled();
    void DecodeInto(AudioClip& _clip);
    AudioVoice PlayOn(int _channel, const AudioClip& _clip, float _volume, bool _loop);
    bool LoadStream(AudioClip& _clip) const;
    AudioVoice PlayStream(const AudioClip& _clip, float _volume, bool _loop);
    bool Owns(AudioVoice _voice) const;
    bool IsWaiting(AudioVoice _voice) const;
    AudioVoice Real(AudioVoice _voice) const;  // the music that started for a voice handed out waiting

    bool open = false;
    bool silent = false;
    bool audioInit = false;
    bool suspended = false;
    int frequency = 0, channels = 0, bytesPerSample = 2;
    std::vector<uint64_t> serials;  // serial of the latest play on each channel
    uint64_t nextSerial = 1;

    std::thread opener;
    std::atomic<bool> openerDone{false};
    bool openerOpened = false;  // written by the opener before openerDone
    std::vector<std::weak_ptr<AudioClip>> waitingClips;
    struct WaitingMusic {
        std::weak_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        uint64_t serial = 0;
    };
    std::optional<WaitingMusic> waitingMusic;
    std::pair<AudioVoice, AudioVoice> musicAlias;
};
