/*
 * Checks that background, foreground and low-memory events handed to AppLifecycle reach the sound,
 * the preferences, the memory reclaim and the log. The fixture puts a recording sound backend and
 * a temporary data folder in place of the real ones, and each test sends events and then reads
 * back what was recorded. The lifecycle, memory and preference state is global, so it is reset
 * both before and after each test.
 */
#include "platform/services/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AudioPlayer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LogCapture.h"
#include "platform/services/Memory.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"

namespace {
// Notes what the app asks of the sound system.
class RecordingAudio : public AudioBackend {
  public:
    // Kept in call order and compared whole, so a repeated or misplaced suspend or resume fails
    // the test.
    std::vector<std::string> calls;
    AudioVoice PlayMusic(const AudioClip&, float, bool) override { return {}; }
    AudioVoice PlayEffect(const AudioClip&, float, bool) override { return {}; }
    void Stop(AudioVoice) override {}
    bool IsPlaying(AudioVoice) const override { return false; }
    void SetVolume(AudioVoice, float) override {}
    void Suspend() override { calls.push_back("suspend"); }
    void Resume() override { calls.push_back("resume"); }
};

class AppLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = DataFolder::Path();
        DataFolder::SetPath(folder.Path());
        PreferenceStore::Reset();
        AppLifecycle::Reset();
        Memory::Reset();
        AudioPlayer::SetBackend(&audio);
    }
    void TearDown() override {
        // The backend is a member of this fixture, so the global pointer must be cleared before
        // the fixture is destroyed.
        AudioPlayer::SetBackend(nullptr);
        AppLifecycle::Reset();
        Memory::Reset();
        PreferenceStore::Reset();
        DataFolder::SetPath(previous);
    }
    TempFolder folder;
    std::string previous;
    RecordingAudio audio;
    LogCapture log;
};

TEST_F(AppLifecycleTest, TheBackgroundPausesTheSoundAndWritesThePreferencesOnce) {
    PreferenceStore::SetFloat("sound", 0.25f);
    // Setting a value only changes memory; the file appears with the background event.
    EXPECT_EQ(folder.Read(PreferenceStore::DefaultFilename), "") << "nothing on disk before";

    AppLifecycle::Handle(AppEvent::Background);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"suspend"}));
    // Written now: a kill from here on keeps the volume.
    PreferenceStore::Reset();
    // The reset dropped the values in memory, so 0.25 can only come from the file; an unsaved
    // volume would give the default, 1.
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sound", 1.f), 0.25f);
    EXPECT_NE(log.Find(LogLevel::Info, {"<<< App >>> In the background: sounds paused, preferences saved"}),
              "");

    // Focus lost, then minimized: one background. Back once; a second foreground does nothing.
    AppLifecycle::Handle(AppEvent::Background);
    AppLifecycle::Handle(AppEvent::Foreground);
    AppLifecycle::Handle(AppEvent::Foreground);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"suspend", "resume"}));
    EXPECT_NE(log.Find(LogLevel::Info, {"<<< App >>> Back in the foreground: music resumed"}), "");
}

TEST_F(AppLifecycleTest, AFailedWriteInTheBackgroundIsSaidSo) {
    folder.Write("not-a-folder", "a file where the folder should be");
    // No folder can be made beneath a regular file, so the save has to fail.
    DataFolder::SetPath(folder.File("not-a-folder/inside"));
    PreferenceStore::SetInt("Age", 9);
    AppLifecycle::Handle(AppEvent::Background);
    EXPECT_NE(log.Find(LogLevel::Warning, {"the preferences could not be saved"}), "");
    // A failed save does not keep the sound from being suspended.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"suspend"}));
}

TEST_F(AppLifecycleTest, LowMemoryRunsTheReclaimAndSaysSo) {
    AppLifecycle::Handle(AppEvent::LowMemory);
    EXPECT_EQ(Memory::ReclaimRequests(), 1);
    EXPECT_NE(log.Find(LogLevel::Warning, {"<<< App >>> Low memory: unused memory reclaimed"}), "");
    EXPECT_TRUE(audio.calls.empty());  // low memory is not the background
}
}  // namespace
