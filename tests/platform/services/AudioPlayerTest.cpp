/*
 * Checks that AudioPlayer knows what is playing, both with a sound backend and without one.
 * FakeAudio records each voice it starts, and the fixture builds players inside the scene of
 * TestWorld, whose simulated time moves the device-less case along. The backend is shared by all
 * players and is a local of the test that sets it, so it is detached before the scene is torn
 * down.
 */
#include <gtest/gtest.h>

#include "platform/services/AudioPlayer.h"
#include "support/TestWorld.h"

namespace {
// A sound system that plays nothing but keeps track, with stale voices as a real mixer has them.
class FakeAudio : public AudioBackend {
  public:
    std::vector<AudioVoice> playing;
    int musicStarts = 0;
    // Grows with each started voice, so a handle whose voice was replaced can't match a later one
    // on the same channel.
    uint64_t serial = 0;
    float lastVolume = -1;
    // Drops the voice on channel 0 before adding the new one, so there is at most one song;
    // effects share channel 1 and pile up.
    AudioVoice PlayMusic(const AudioClip&, float _v, bool) override {
        ++musicStarts;
        std::erase_if(playing, [](AudioVoice _p) { return _p.channel == 0; });
        return Add(0, _v);
    }
    AudioVoice PlayEffect(const AudioClip&, float _v, bool) override { return Add(1, _v); }
    // Matches by serial, not by channel: stopping an old handle finds nothing and leaves the
    // channel's new voice alone.
    void Stop(AudioVoice _voice) override {
        std::erase_if(playing, [&](AudioVoice _p) { return _p.serial == _voice.serial; });
    }
    bool IsPlaying(AudioVoice _voice) const override {
        return std::any_of(playing.begin(), playing.end(),
                           [&](AudioVoice _p) { return _p.serial == _voice.serial; });
    }
    void SetVolume(AudioVoice, float _v) override { lastVolume = _v; }

  private:
    AudioVoice Add(int _channel, float _v) {
        lastVolume = _v;
        AudioVoice v{_channel, ++serial};
        playing.push_back(v);
        return v;
    }
};

class AudioPlayerTest : public TestWorld {
  protected:
    void TearDown() override {
        // Must come before the scene goes: a destroyed player stops its sound, and the test's
        // FakeAudio is already gone by now.
        AudioPlayer::SetBackend(nullptr);
        TestWorld::TearDown();
    }
    AudioPlayer* MakePlayer(float _length, bool _native) {
        auto* p = SceneObject::Create("Sound")->AddComponent<AudioPlayer>();
        p->clip = std::make_shared<AudioClip>();
        p->clip->length = _length;
        // Any non-null pointer will do as the loaded sound, since FakeAudio doesn't look at the
        // clip.
        if (_native) p->clip->native = std::make_shared<int>(1);
        return p;
    }
};

TEST_F(AudioPlayerTest, WithoutADeviceAClipStillPlaysForItsLength) {
    AudioPlayer* p = MakePlayer(0.5f, false);
    EXPECT_FLOAT_EQ(p->ClipLength(), 0.5f);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    RunSeconds(0.4f);
    EXPECT_TRUE(p->IsPlaying());
    // 0.4 s + 0.2 s = 0.6 s, past the clip's 0.5 s.
    RunSeconds(0.2f);
    EXPECT_FALSE(p->IsPlaying());
    p->loop = true;
    p->Play();
    RunSeconds(2);
    EXPECT_TRUE(p->IsPlaying());
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, MusicTakesTheOneMusicChannelAndEffectsPlayTogether) {
    FakeAudio audio;
    AudioPlayer::SetBackend(&audio);
    AudioPlayer* song1 = MakePlayer(10, true);
    AudioPlayer* song2 = MakePlayer(10, true);
    song1->music = song2->music = true;
    AudioPlayer* fx1 = MakePlayer(1, true);
    AudioPlayer* fx2 = MakePlayer(1, true);
    song1->Play();
    fx1->Play();
    fx2->Play();
    EXPECT_TRUE(song1->IsPlaying() && fx1->IsPlaying() && fx2->IsPlaying());
    // Voices so far are song1 = 1, fx1 = 2 and fx2 = 3. This one gets serial 4 and pushes out 1,
    // so the later song1->Stop() has nothing to match.
    song2->Play();
    EXPECT_FALSE(song1->IsPlaying());  // replaced on the music channel
    EXPECT_TRUE(song2->IsPlaying());
    // The old player's stop must not silence the new music.
    song1->Stop();
    EXPECT_TRUE(song2->IsPlaying());
    // A volume above the range is cut to 1, not refused.
    fx1->SetVolume(3);
    EXPECT_FLOAT_EQ(fx1->Volume(), 1);
    EXPECT_FLOAT_EQ(audio.lastVolume, 1);
    SceneObject::Destroy(fx2->Owner());
    // The destroyed object gets one frame to go away; song2 and fx1 remain.
    Frames(1);
    EXPECT_EQ(audio.playing.size(), 2u);  // a destroyed player stops its sound
}
}  // namespace
