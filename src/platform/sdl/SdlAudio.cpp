#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr int EffectChannels = 24;
// Not a mixer channel: the voice of the streamed music.
constexpr int StreamChannel = EffectChannels + 1;
// Sounds longer than this are read from their file as they play: the theme decoded whole would keep
// megabytes and hold up the first frame.
constexpr double StreamAboveSeconds = 10;
// Not a channel either: music asked for before the device opened.
constexpr int WaitingChannel = StreamChannel + 1;
// The data of a clip that is decoded once the device opens.
const std::shared_ptr<void>& WaitingMark() {
    static int mark = 0;
    static const std::shared_ptr<void> shared(&mark, [](void*) {});
    return shared;
}
int MixVolume(float _v) {
    return static_cast<int>(std::lround(std::clamp(_v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::~SdlAudio() {
    if (opener.joinable()) {
        opener.join();
        open = openerOpened;
    }
    if (open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(const char* _driver) {
    if (audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit = false;
    if (_driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, _driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioInit = true;
    // Nobody hears a silent run's driver, but closing it waits while its thread sleeps out a buffer
    // and then two more: with 1024 samples that held the end of every headless run 70 ms. In a window
    // a short buffer would wake it eight times as often for as long as the game runs.
    const char* driver = SDL_GetCurrentAudioDriver();
    const int samples = silent && driver && SDL_strcmp(driver, "dummy") == 0 ? 128 : 1024;
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) == 0;
}

bool SdlAudio::Start(bool _silent, bool _inBackground) {
    silent = _silent;
#if defined(__EMSCRIPTEN__)
    _inBackground = false;  // the page's sound belongs to its main thread
#endif
    if (!_silent && _inBackground) {
        // The device's own driver is tried there, and let go there when it fails (that alone can take a
        // tenth of a second); the silent fallback is opened on this thread afterwards.
        opener = std::thread([this] {
            if (beforeProbe) beforeProbe();
            openerOpened = Open(nullptr);
            if (!openerOpened && audioInit) {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                audioInit = false;
            }
            SDL_TLSCleanup();  // SDL keeps its error text per thread, and this one is not SDL's own
            openerDone = true;
        });
        return true;
    }
    return Finish(!_silent && Open(nullptr));
}

bool SdlAudio::Finish(bool _opened) {
    open = _opened || Open("dummy");
    if (!open) {
        Log::Warning(std::string("<<< Audio >>> No audio device; sounds are silent: ") + Mix_GetError());
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(EffectChannels + 1);
    Mix_ReserveChannels(1);  // channel 0 is only ever the music
    serials.assign(StreamChannel + 1, 0);
    Log::Info(std::string("<<< Audio >>> Mixer on the ") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " driver");
    return true;
}

bool SdlAudio::Settled() {
    if (!opener.joinable()) return true;
    if (!openerDone) return false;
    opener.join();
    Finish(openerOpened);
    for (const std::weak_ptr<AudioClip>& weak : waitingClips)
        if (AudioClipPtr clip = weak.lock()) {
            clip->native.reset();
            if (open) DecodeInto(*clip);
        }
    waitingClips.clear();
    if (std::optional<WaitingMusic> music = std::exchange(waitingMusic, std::nullopt))
        if (auto clip = music->clip.lock())
            musicAlias = {{WaitingChannel, music->serial}, PlayMusic(*clip, music->volume, music->loop)};
    return true;
}

void SdlAudio::Poll() {
    // Frames keep coming while the device opens, so what waits for it starts as soon as it can.
    if (!Settled()) Engine::WantNextFrame();
}

AudioClipPtr SdlAudio::Load(const std::string& _filePath) {
    auto clip = std::make_shared<AudioClip>();
    clip->filePath = _filePath;
    const size_t slash = _filePath.find_last_of('/');
    const size_t dot = _filePath.find_last_of('.');
    clip->name = _filePath.substr(slash == std::string::npos ? 0 : slash + 1,
                                  dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                      ? std::string::npos
                                      : dot - (slash == std::string::npos ? 0 : slash + 1));
    if (!Settled()) {
        // Decoded once the device is open; marked so a player asks for it meanwhile.
        clip->native = WaitingMark();
        waitingClips.push_back(clip);
        return clip;
    }
    if (open) {
        DecodeInto(*clip);
        return clip;
    }
    // No mixer at all: a WAV file still tells its length.
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(_filePath.c_str(), &wav, &buffer, &bytes)) {
        const double frameBytes = static_cast<double>(wav.channels) * (SDL_AUDIO_BITSIZE(wav.format) / 8);
        clip->length = wav.freq > 0 ? static_cast<float>(bytes / frameBytes / wav.freq) : 0.f;
        SDL_FreeWAV(buffer);
    } else {
        Log::Warning("<<< Audio >>> Cannot read " + _filePath + " without a mixer; its length is unknown");
    }
    return clip;
}

void SdlAudio::DecodeInto(AudioClip& _clip) {
    if (LoadStream(_clip)) return;
    Mix_Chunk* chunk = Mix_LoadWAV(_clip.filePath.c_str());
    if (!chunk) {
        Log::Warning("<<< Audio >>> Cannot decode " + _clip.filePath + ": " + Mix_GetError());
        return;
    }
    const double frameBytes = static_cast<double>(channels) * bytesPerSample;
    _clip.length = frequency > 0 ? static_cast<float>(chunk->alen / frameBytes / frequency) : 0.f;
    _clip.native = std::shared_ptr<void>(chunk, [](void* _c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(_c)); });
}

bool SdlAudio::LoadStream(AudioClip& _clip) const {
    // Only a compressed file can be long enough to stream; a WAV of effects is decoded at once.
    const std::string& path = _clip.filePath;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".ogg") != 0) return false;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return false;
    const double seconds = Mix_MusicDuration(music);
    if (seconds <= StreamAboveSeconds) {
        Mix_FreeMusic(music);
        return false;
    }
    _clip.length = static_cast<float>(seconds);
    _clip.streamed = true;
    _clip.native = std::shared_ptr<void>(music, [](void* _m) { Mix_FreeMusic(static_cast<Mix_Music*>(_m)); });
    return true;
}

AudioVoice SdlAudio::PlayStream(const AudioClip& _clip, float _volume, bool _loop) {
    if (Mix_PlayMusic(static_cast<Mix_Music*>(_clip.native.get()), _loop ? -1 : 0) != 0) {
        Log::Warning("<<< Audio >>> Cannot play " + _clip.name + ": " + Mix_GetError());
        return {};
    }
    Mix_VolumeMusic(MixVolume(_volume));
    if (suspended) Mix_PauseMusic();  // started in the background: waits for the foreground
    AudioVoice v{StreamChannel, nextSerial++};
    serials[StreamChannel] = v.serial;
    return v;
}

AudioVoice SdlAudio::PlayOn(int _channel, const AudioClip& _clip, float _volume, bool _loop) {
    if (!open || silent || !_clip.native) return {};
    if (_clip.streamed) {
        if (_channel == 0) return PlayStream(_clip, _volume, _loop);
        Log::Warning("<<< Audio >>> " + _clip.name + " is music; it does not play as an effect");
        return {};
    }
    // In the background an effect would be heard over another app; it is only timed, silently.
    if (suspended && _channel != 0) return {};
    auto* chunk = static_cast<Mix_Chunk*>(_clip.native.get());
    const int channel = Mix_PlayChannel(_channel, chunk, _loop ? -1 : 0);
    if (channel < 0) {
        Log::Warning("<<< Audio >>> No free channel for " + _clip.name);
        return {};
    }
    Mix_Volume(channel, MixVolume(_volume));
    if (suspended) Mix_Pause(channel);  // music started in the background waits for the foreground
    AudioVoice v{channel, nextSerial++};
    serials[static_cast<size_t>(channel)] = v.serial;
    return v;
}

AudioVoice SdlAudio::PlayMusic(const AudioClip& _clip, float _volume, bool _loop) {
    if (!Settled()) {
        // Starts once the device is open; the one music channel keeps only the latest.
        for (const std::weak_ptr<AudioClip>& weak : waitingClips)
            if (AudioClipPtr clip = weak.lock(); clip.get() == &_clip) {
                waitingMusic = WaitingMusic{clip, _volume, _loop, nextSerial++};
                return {WaitingChannel, waitingMusic->serial};
            }
        return {};
    }
    if (open && !silent) {
        Mix_HaltChannel(0);
        Mix_HaltMusic();
    }
    return PlayOn(0, _clip, _volume, _loop);
}

AudioVoice SdlAudio::PlayEffect(const AudioClip& _clip, float _volume, bool _loop) {
    if (!Settled()) return {};                 // no device yet: not heard, as with none at all
    return PlayOn(-1, _clip, _volume, _loop);  // -1: any free unreserved channel
}

bool SdlAudio::IsWaiting(AudioVoice _voice) const {
    return waitingMusic && _voice.channel == WaitingChannel && _voice.serial == waitingMusic->serial;
}

AudioVoice SdlAudio::Real(AudioVoice _voice) const {
    const AudioVoice& from = musicAlias.first;
    return _voice.channel == from.channel && _voice.serial == from.serial ? musicAlias.second : _voice;
}

bool SdlAudio::Owns(AudioVoice _voice) const {
    return open && _voice.channel >= 0 && static_cast<size_t>(_voice.channel) < serials.size() &&
           serials[static_cast<size_t>(_voice.channel)] == _voice.serial;
}

void SdlAudio::Stop(AudioVoice _voice) {
    if (IsWaiting(_voice)) {
        waitingMusic.reset();
        return;
    }
    _voice = Real(_voice);
    if (!Owns(_voice)) return;
    if (_voice.channel == StreamChannel)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(_voice.channel);
}

bool SdlAudio::IsPlaying(AudioVoice _voice) const {
    if (IsWaiting(_voice)) return true;
    _voice = Real(_voice);
    if (!Owns(_voice)) return false;
    return (_voice.channel == StreamChannel ? Mix_PlayingMusic() : Mix_Playing(_voice.channel)) != 0;
}

void SdlAudio::SetVolume(AudioVoice _voice, float _volume) {
    if (IsWaiting(_voice)) {
        waitingMusic->volume = _volume;
        return;
    }
    _voice = Real(_voice);
    if (!Owns(_voice)) return;
    if (_voice.channel == StreamChannel)
        Mix_VolumeMusic(MixVolume(_volume));
    else
        Mix_Volume(_voice.channel, MixVolume(_volume));
}

void SdlAudio::Suspend() {
    suspended = true;
    if (open && !silent) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void SdlAudio::Resume() {
    suspended = false;
    if (open && !silent) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}
