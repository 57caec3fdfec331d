#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/SdlAudio.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

// A mono 16-bit WAV of _seconds of silence at _rate.
void WriteWav(const fs::path& _file, int _rate, float _seconds) {
    const uint32_t samples = static_cast<uint32_t>(static_cast<float>(_rate) * _seconds);
    const uint32_t data = samples * 2;
    std::ofstream out(_file, std::ios::binary);
    auto u32 = [&](uint32_t _v) { out.write(reinterpret_cast<const char*>(&_v), 4); };
    auto u16 = [&](uint16_t _v) { out.write(reinterpret_cast<const char*>(&_v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(_rate));
    u32(static_cast<uint32_t>(_rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

class SdlAudioTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        dir = temp.Path();
        ASSERT_TRUE(audio.Start(true));
        AudioPlayer::SetBackend(&audio);
    }
    void TearDown() override {
        AudioPlayer::SetBackend(nullptr);
        fs::remove_all(dir);
        TestWorld::TearDown();
    }
    TempFolder temp;  // its own, so runs side by side do not share files
    fs::path dir;
    SdlAudio audio;
};

TEST_F(SdlAudioTest, ClipsKnowTheirLengthAndSilentPlayKeepsFrameTime) {
    WriteWav(dir / "pop.wav", 22050, 0.5f);
    const AudioClipPtr clip = audio.Load((dir / "pop.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->native);
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);
    EXPECT_EQ(clip->name, "pop");

    auto* player = SceneObject::Create("Pop")->AddComponent<AudioPlayer>();
    player->clip = clip;
    player->Play();
    RunSeconds(0.4f);
    EXPECT_TRUE(player->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SdlAudioTest, ADamagedFileGivesASilentClipAndAWarning) {
    { std::ofstream(dir / "broken.wav") << "RIFF nonsense"; }
    const AudioClipPtr clip = audio.Load((dir / "broken.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->native);
    EXPECT_EQ(clip->length, 0);
    EXPECT_TRUE(LogContains("Cannot decode"));
    auto* player = SceneObject::Create("Broken")->AddComponent<AudioPlayer>();
    player->clip = clip;
    player->Play();  // nothing to hear, nothing breaks
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());
}
// With sound on (SDL's dummy device mixes in real time): the background holds the music where it is
// and keeps new effects quiet; the foreground lets the music go on to its end.
TEST(SdlAudioLifecycle, TheBackgroundHoldsTheMusicAndTheForegroundLetsItGoOn) {
    TempFolder temp;
    const fs::path dir = temp.Path();
    WriteWav(dir / "song.wav", 22050, 0.4f);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.Start(false));
        const AudioClipPtr clip = audio.Load((dir / "song.wav").string());
        ASSERT_TRUE(clip && clip->native);
        const AudioVoice music = audio.PlayMusic(*clip, 1, false);
        ASSERT_TRUE(music);
        audio.Suspend();
        EXPECT_FALSE(audio.PlayEffect(*clip, 1, false)) << "an effect was heard in the background";
        // Three times the song's length: playing on, it would have ended long ago.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        EXPECT_TRUE(audio.IsPlaying(music)) << "the music did not wait in the background";
        audio.Resume();
        bool ended = false;
        for (int i = 0; i < 200 && !ended; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended = !audio.IsPlaying(music);
        }
        EXPECT_TRUE(ended) << "the music did not go on after the foreground";
        EXPECT_TRUE(audio.PlayEffect(*clip, 1, false)) << "effects stayed quiet after the foreground";
    }
    ::unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
}
}  // namespace

// The theme is long: it is read from its file as it plays (never decoded whole), and only as music.
TEST(SdlAudioMusic, ALongOggStreamsAsMusicAndAShortWavIsDecoded) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string before = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays, heard by nobody
    TempFolder temp;
    WriteWav(fs::path(temp.Path()) / "pop.wav", 22050, 0.5f);
    SdlAudio audio;
    ASSERT_TRUE(audio.Start(false));
    const AudioClipPtr theme = audio.Load(std::string(DRESSUP_ASSET_DIR) + "/Music/theme.ogg");
    ASSERT_TRUE(theme && theme->native);
    EXPECT_TRUE(theme->streamed);
    EXPECT_GT(theme->length, 10.f);
    const AudioClipPtr pop = audio.Load((fs::path(temp.Path()) / "pop.wav").string());
    ASSERT_TRUE(pop && pop->native);
    EXPECT_FALSE(pop->streamed);

    const AudioVoice music = audio.PlayMusic(*theme, 0.5f, true);
    ASSERT_TRUE(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    const AudioVoice effect = audio.PlayEffect(*pop, 1, false);
    EXPECT_TRUE(audio.IsPlaying(effect)) << "an effect plays over the music";
    EXPECT_FALSE(audio.PlayEffect(*theme, 1, false)) << "music is not an effect";
    audio.Suspend();
    audio.Resume();
    EXPECT_TRUE(audio.IsPlaying(music));
    // A new music takes the place of the old.
    const AudioVoice again = audio.PlayMusic(*theme, 1, false);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(again));
    audio.Stop(again);
    EXPECT_FALSE(audio.IsPlaying(again));
    if (driver)
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
