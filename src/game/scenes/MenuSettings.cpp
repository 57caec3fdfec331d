/*
 * Binds two sliders to the audio volumes and decides whether the menu may stay at all. Menu types
 * register a check through AddBlockingMenu; Start runs these checks and destroys the menu if one
 * of them reports an open menu. Otherwise it first copies the volumes into the sliders and then
 * listens, so later slider changes go to the AudioManager.
 */
#include "game/scenes/MenuSettings.h"

#include <utility>
#include <vector>

#include "game/audio/AudioManager.h"
#include "game/scenes/AndroidBackButton.h"
#include "platform/ui/Slider.h"

namespace {
struct BlockingCheck {
    std::type_index type;
    std::function<bool()> exists;
};
// The list is built on first use, so a static initializer in another source file can register
// before this file's own statics exist.
std::vector<BlockingCheck>& BlockingChecks() {
    static std::vector<BlockingCheck> checks;
    return checks;
}
}  // namespace

void MenuSettings::AddBlockingCheck(std::type_index _type, std::function<bool()> _exists) {
    // A type registered twice keeps its first check; the second one is dropped.
    for (auto& c : BlockingChecks())
        if (c.type == _type) return;
    BlockingChecks().push_back({_type, std::move(_exists)});
}

bool MenuSettings::BlockingMenuOpen() {
    for (auto& c : BlockingChecks())
        if (c.exists()) return true;
    return false;
}

void MenuSettings::Awake() {
    // The back key closes this menu.
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
}

void MenuSettings::Start() {
    if (BlockingMenuOpen()) {
        SceneObject::Destroy(Owner());
        return;
    }
    if (!AudioManager::Instance) return;

    // Show the stored volumes before listening, so that showing them writes nothing back.
    if (musicSlider) musicSlider->SetValue(AudioManager::Instance->MusicVolume());
    if (soundSlider) soundSlider->SetValue(AudioManager::Instance->SoundVolume());

    if (musicSlider)
        musicSlider->onValueChanged.AddListener([](float _value) {
            // The manager is looked up at each change, because the one seen in Start may be gone
            // by then.
            if (AudioManager::Instance) AudioManager::Instance->SetMusicVolume(_value);
        });
    if (soundSlider)
        soundSlider->onValueChanged.AddListener([](float _value) {
            if (AudioManager::Instance) AudioManager::Instance->SetSoundVolume(_value);
        });
}
