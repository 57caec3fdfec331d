/*
 * Builds an audio manager with made-up clips and checks the volumes it keeps, the effects it
 * starts and the helpers that call it. MakeManager puts the music player and the manager on one
 * object, and the tests then compare three places that must agree: the manager's own value, the
 * preference store and the player. Stored volumes have to be written before MakeManager, since the
 * results are checked without running a frame. Started effects are found again as SFX objects, and
 * the clip on each one's player tells which sound was chosen.
 */
#include "game/audio/AudioManager.h"

#include <cmath>

#include "game/audio/AudioTestWorld.h"
#include "game/audio/ButtonSound.h"
#include "game/legal/ButtonMulti.h"
#include "platform/services/Application.h"

namespace {
class AudioManagerTest : public AudioTestWorld {};
}  // namespace

TEST_F(AudioManagerTest, FirstRunWritesDefaultsAndGivesThemToTheMusicPlayer) {
    ASSERT_FALSE(PreferenceStore::HasKey("music"));
    AudioManager* manager = MakeManager({});

    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    EXPECT_TRUE(PreferenceStore::HasKey("music"));
    EXPECT_TRUE(PreferenceStore::HasKey("sound"));
    // The fallback of -1 lies outside the volume range of 0 to 1, so a missing key can't pass for
    // a stored default.
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("music", -1), 1.f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sound", -1), 1.f);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 1.f);
    ASSERT_NE(AudioManager::MusicSource(), nullptr);
    EXPECT_FLOAT_EQ(AudioManager::MusicSource()->Volume(), 1.f);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadBackAndOutOfRangeOnesClamped) {
    // Both values must be in the store before the manager is built. The 0.3 comes back unchanged
    // and reaches the player, while the 7 is cut to the upper limit of 1.
    PreferenceStore::SetFloat("music", 0.3f);
    PreferenceStore::SetFloat("sound", 7.f);  // a hand-edited file
    AudioManager* manager = MakeManager({});

    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::MusicSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 1.f);
}

TEST_F(AudioManagerTest, VolumeSettersClampAndReachStoreAndPlayer) {
    struct Case {
        float given, stored;
    };
    // One value above the range, one below it, one inside and both limits: 1.5 becomes 1 and -0.2
    // becomes 0, while 0, 0.25 and 1 stay as given.
    const Case cases[] = {{1.5f, 1.f}, {-0.2f, 0.f}, {0.25f, 0.25f}, {0.f, 0.f}, {1.f, 1.f}};
    AudioManager* manager = MakeManager({});
    AudioPlayer* music = AudioManager::MusicSource();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // No case expects 0.5, so the player can only match the stored value if the setter reached
        // it. Without this, the first case would pass on the default of 1.
        music->SetVolume(0.5f);
        manager->SetMusicVolume(c.given);
        EXPECT_FLOAT_EQ(manager->MusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("music", -1), c.stored);
        EXPECT_FLOAT_EQ(music->Volume(), c.stored);

        manager->SetSoundVolume(c.given);
        EXPECT_FLOAT_EQ(manager->SoundVolume(), c.stored);
        EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sound", -1), c.stored);
        EXPECT_FLOAT_EQ(music->Volume(), c.stored) << "the sound volume leaves the music alone";
    }

    manager->SetMusicVolume(0.4f);
    // Comparisons with NaN are false, so a plain clamp could let it through. The call has to leave
    // the earlier 0.4 in both the manager and the store.
    manager->SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("music", -1), 0.4f);
}

TEST_F(AudioManagerTest, EffectsPlayAtTheSoundVolumeOfTheirStart) {
    AudioManager* manager = MakeManager({{"button", Clip("click", 0.3f)}});
    // An effect takes the sound volume once, when it starts. The first one keeps 0.6 although the
    // volume drops to 0.2 before the second starts.
    manager->SetSoundVolume(0.6f);
    manager->PlaySFX("button");
    manager->SetSoundVolume(0.2f);
    manager->PlaySFX("button");

    auto effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0]->GetComponent<AudioPlayer>()->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(effects[1]->GetComponent<AudioPlayer>()->Volume(), 0.2f);
    for (SFX* e : effects) {
        // Effects hang below the manager's object, so they go wherever it goes, also across a
        // scene change.
        EXPECT_EQ(e->Owner()->Parent(), manager->Owner());
        EXPECT_TRUE(e->GetComponent<AudioPlayer>()->IsPlaying());
    }
}

TEST_F(AudioManagerTest, FirstEntryOfADuplicatedNameWins) {
    AudioClipPtr first = Clip("first", 0.3f);
    AudioClipPtr second = Clip("second", 0.3f);
    // The name "button" is listed twice with different clips, and the entry nearer the front of
    // the list must be the one played.
    AudioManager* manager =
        MakeManager({{"button", first}, {"arrow", Clip("arrow", 0.2f)}, {"button", second}});

    manager->PlaySFX("button");
    auto effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(ClipOf(effects[0]), first);
}

TEST_F(AudioManagerTest, UnknownNamesAndEmptyClipsCreateNothing) {
    AudioManager* manager = MakeManager({{"button", Clip("click", 0.3f)}, {"snapshot", nullptr}});
    // An unlisted name, one that differs only in case, an empty one, and a listed one whose clip
    // is null. None may leave an object behind.
    for (const char* id : {"nothing", "Button", "", "snapshot"}) manager->PlaySFX(id);
    Frames(1);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(manager->Owner()->ChildCount(), 0);
}

TEST_F(AudioManagerTest, EffectRemovesItselfAfterClipLengthPlusDelayAndOutlivesSceneChanges) {
    AudioManager* manager = MakeManager({{"button", Clip("click", 0.3f)}});
    SceneManager::Register("Audio Next", [](Scene&) { SceneObject::Create("Other"); });
    manager->PlaySFX("button");
    ASSERT_EQ(Effects().size(), 1u);
    // Held through a Ref because the effect destroys itself later: the Ref then tests false, where
    // a plain pointer would dangle.
    Ref<SFX> effect = Effects()[0];
    effect->Play();  // a second start changes nothing

    SceneManager::LoadScene("Audio Next");
    // The effect is due to go at 0.3 + 2 = 2.3 seconds. The checks sit on both sides of that, at
    // 2.2 and at 2.2 + 0.15 = 2.35, with a scene change at the start.
    RunSeconds(2.2f);
    EXPECT_TRUE(effect) << "0.3 s clip + 2 s delay not over yet";
    EXPECT_TRUE(AudioManager::Instance);
    RunSeconds(0.15f);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(AudioManagerTest, SecondManagerStaysInert) {
    AudioClipPtr click = Clip("click", 0.3f);
    AudioManager* first = MakeManager({{"button", click}});
    first->SetMusicVolume(0.7f);
    // The first manager read its settings when it was built, so its sound volume must still be 1
    // after the second one appears.
    PreferenceStore::SetFloat("sound", 0.1f);  // must not be read again

    AudioManager* second = MakeManager({{"button", Clip("other", 0.3f)}, {"arrow", Clip("arrow", 0.3f)}});
    Frames(1);

    EXPECT_EQ(AudioManager::Instance.Get(), first);
    EXPECT_EQ(AudioManager::MusicSource(), first->GetComponent<AudioPlayer>());
    EXPECT_FLOAT_EQ(first->MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(first->SoundVolume(), 1.f);
    // The store holds 0.7 for the music by now, so a value of 1 shows that the second manager kept
    // its initial volume.
    EXPECT_FLOAT_EQ(second->MusicVolume(), 1.f) << "the inert one read no settings";
    EXPECT_FALSE(second->HasSound("button"));
    EXPECT_FALSE(first->HasSound("arrow"));
    EXPECT_TRUE(second->Owner()->IsAlive()) << "it is not removed";
    EXPECT_NE(second->Owner()->GetScene(), SceneManager::PersistentScene());

    // Sounds still come from the first manager's list: the clip must be its "click", not the
    // "other" that the second lists under the same name.
    AudioManager::Instance->PlaySFX("button");
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(ClipOf(Effects()[0]), click);
}

TEST_F(AudioManagerTest, ReloadedFirstSceneLeavesTheMusicWithTheManagerInUse) {
    // Has to come before the scenes are built, so that the music they start is recorded by the
    // fake backend.
    UseFakeAudio();
    FakeAudioBackend& backend = fakeAudio;
    auto theme = Clip("theme", 60.f);
    theme->native = std::make_shared<int>(0);  // something the backend can play
    // Builds the same object each time, as loading the scene again would. The player's flags and
    // clip are set while the BuildScope is open, so they are in place when it closes on return.
    auto coverScene = [&] {
        BuildScope scope;
        SceneObject* object = SceneObject::Create("Audio");
        auto* music = object->AddComponent<AudioPlayer>();
        music->music = true;
        music->loop = true;
        music->playOnAwake = true;
        music->clip = theme;
        return object->AddComponent<AudioManager>();
    };
    PreferenceStore::SetFloat("music", 0.4f);
    AudioManager* first = coverScene();
    ASSERT_NE(backend.Music(), nullptr);
    EXPECT_FLOAT_EQ(backend.Music()->volume, 0.4f);

    // The backend has a single music channel. If the second player started, it would replace the
    // first one's voice, and the first manager's volume changes would no longer reach what is
    // heard.
    AudioManager* second = coverScene();
    EXPECT_FALSE(second->GetComponent<AudioPlayer>()->IsPlaying());
    EXPECT_TRUE(first->GetComponent<AudioPlayer>()->IsPlaying());
    ASSERT_NE(backend.Music(), nullptr);
    EXPECT_FLOAT_EQ(backend.Music()->volume, 0.4f) << "the music keeps the stored volume";
    first->SetMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(backend.Music()->volume, 0.9f) << "and the slider still reaches what is heard";
}

TEST_F(AudioManagerTest, ButtonHelpersPlayTheirSoundsAndSkipWithoutManager) {
    SceneObject* ui = SceneObject::Create("Buttons");
    auto* sound = ui->AddComponent<ButtonSound>();
    auto* multi = ui->AddComponent<ButtonMulti>();
    // No manager exists yet, so both helpers must return without creating an effect.
    sound->MakeButtonSound();
    multi->MakeSound("button");
    EXPECT_TRUE(Effects().empty());

    AudioClipPtr click = Clip("click", 0.3f);
    AudioClipPtr shutter = Clip("shutter", 0.3f);
    AudioClipPtr arrow = Clip("arrow", 0.3f);
    MakeManager({{"button", click}, {"snapshot", shutter}, {"arrow", arrow}});
    sound->MakeButtonSound();
    sound->MakeSnapshotSound();
    multi->MakeSound("arrow");
    // Three calls give three effects in call order, which ties each helper to its library name:
    // "button", "snapshot" and "arrow".
    auto effects = Effects();
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(ClipOf(effects[0]), click);
    EXPECT_EQ(ClipOf(effects[1]), shutter);
    EXPECT_EQ(ClipOf(effects[2]), arrow);
}

TEST_F(AudioManagerTest, MoreAppsOpensItsLink) {
    PreferenceStore::SetInt("Age", 30);  // a grown-up: no grown-up check in between
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& _url) {
        opened.push_back(_url);
        return true;
    });
    auto* multi = SceneObject::Create("More")->AddComponent<ButtonMulti>();
    // The first call runs with the link left as it was and must open the default one; the second
    // uses the link set on the component.
    multi->OpenMoreApps();
    multi->moreAppsLink = "https://store.example/dev?id=test";
    multi->OpenMoreApps();
    // The opener holds a reference to the local list, so it is taken out before the test returns.
    Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{ButtonMulti::DefaultMoreAppsLink,
                                                "https://store.example/dev?id=test"}));
    EXPECT_TRUE(Effects().empty()) << "a link is not a sound";
}
