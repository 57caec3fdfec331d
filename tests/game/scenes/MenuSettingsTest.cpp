/*
 * Checks how the settings menu ties its two sliders to the audio manager and the stored
 * preferences. The menu takes over the sliders in the first frame after it is built, so a test
 * prepares the preferences, the manager and any covering menu first, then calls MakeMenu and runs
 * frames. After that a slider change reaches the manager and the store at once, while without a
 * manager nothing is bound.
 */
#include "game/scenes/MenuSettings.h"

#include "game/audio/AudioTestWorld.h"
#include "platform/ui/Slider.h"

namespace {
// Stands in for a menu that the settings menu must not cover (the naming menu, the photo preview).
class CoveringMenu : public Component {};
// The comma expression makes the registration run during static initialisation; the stored true
// only gives the call a place to happen.
const bool CoveringMenuRegistered = (MenuSettings::AddBlockingMenu<CoveringMenu>(), true);

class MenuSettingsTest : public AudioTestWorld {
  protected:
    struct Menu {
        Ref<MenuSettings> menu;
        Ref<Slider> music;
        Ref<Slider> sound;
    };
    static Menu MakeMenu(float _designMusic = 0.5f, float _designSound = 0.5f) {
        BuildScope scope;
        SceneObject* root = SceneObject::Create("Settings");
        Menu m;
        m.music = SceneObject::Create("Music", root)->AddComponent<Slider>();
        m.sound = SceneObject::Create("Sound", root)->AddComponent<Slider>();
        // The design values differ from the preferences the tests store, so a slider that shows a
        // stored value must have been set by the menu.
        m.music->SetValueWithoutNotify(_designMusic);
        m.sound->SetValueWithoutNotify(_designSound);
        m.menu = root->AddComponent<MenuSettings>();
        m.menu->musicSlider = m.music;
        m.menu->soundSlider = m.sound;
        return m;
    }
};
}  // namespace

TEST_F(MenuSettingsTest, SlidersShowTheVolumesThenDriveThem) {
    PreferenceStore::SetFloat("music", 0.2f);
    PreferenceStore::SetFloat("sound", 0.9f);
    AudioManager* manager = MakeManager({});
    Menu m = MakeMenu();

    m.music->SetValue(0.65f);  // before the first frame nothing listens yet
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(m.music->Value(), 0.2f);
    EXPECT_FLOAT_EQ(m.sound->Value(), 0.9f);

    // Dragging: every value passed goes through at once.
    for (float v : {0.1f, 0.35f, 0.8f}) {
        m.music->SetValue(v);
        EXPECT_FLOAT_EQ(manager->MusicVolume(), v);
        EXPECT_FLOAT_EQ(AudioManager::MusicSource()->Volume(), v);
        EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("music", -1), v);
    }
    m.sound->SetValue(0.05f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.05f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sound", -1), 0.05f);
    // The last dragged music value is still there, so the sound slider drives only its own volume.
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.8f);
}

TEST_F(MenuSettingsTest, WithoutManagerTheSlidersStayUnbound) {
    Menu m = MakeMenu(0.3f, 0.4f);
    Frames(1);
    ASSERT_TRUE(m.menu);
    EXPECT_FLOAT_EQ(m.music->Value(), 0.3f);
    m.music->SetValue(0.9f);
    EXPECT_FALSE(PreferenceStore::HasKey("music"));
}

TEST_F(MenuSettingsTest, RemovesItselfWhileACoveringMenuIsOpen) {
    MakeManager({});
    SceneObject::Create("Preview")->AddComponent<CoveringMenu>();
    Menu blocked = MakeMenu();
    Frames(1);
    EXPECT_FALSE(blocked.menu);
    EXPECT_FALSE(blocked.music);

    for (auto* c : FindAll<CoveringMenu>()) SceneObject::Destroy(c->Owner());
    Frames(1);
    Menu shown = MakeMenu();
    Frames(2);
    EXPECT_TRUE(shown.menu);
    // No volume is stored in this test, so the 1 comes from the manager and not from the design
    // value 0.5.
    EXPECT_FLOAT_EQ(shown.music->Value(), 1.f);
}
