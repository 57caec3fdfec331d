#pragma once
// Test world with a private preference store and helpers to build an audio manager with made-up clips.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/AudioManager.h"
#include "game/audio/FakeAudioBackend.h"
#include "game/audio/SFX.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Template.h"
#include "platform/services/Application.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

class AudioTestWorld : public TestWorld {
  protected:
    std::filesystem::path dataDir;
    TempFolder unique;
    // Lives until after TearDown, since players still talk to it while the engine is torn down.
    FakeAudioBackend fakeAudio;
    void UseFakeAudio() { AudioPlayer::SetBackend(&fakeAudio); }

    void SetUp() override {
        TestWorld::SetUp();
        // A folder of its own: runs of the same test side by side must not share one.
        dataDir = unique.Path();
        std::filesystem::remove_all(dataDir);
        DataFolder::SetPath(dataDir.string());
        PreferenceStore::Reset();
        Application::Reset();
    }
    void TearDown() override {
        TestWorld::TearDown();
        AudioPlayer::SetBackend(nullptr);
        PreferenceStore::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    static AudioClipPtr Clip(const std::string& _name, float _length) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = _name;
        clip->length = _length;
        return clip;
    }

    static Template<SFX> SfxTemplate() {
        return Template<SFX>([](SceneObject& _root) {
            _root.name = "SFX";
            _root.AddComponent<AudioPlayer>();
            return _root.AddComponent<SFX>();
        });
    }

    // A manager as the cover scene would carry it: music player and manager on one object.
    static AudioManager* MakeManager(std::vector<AudioManager::SoundLibraryEntry> _sounds,
                                     bool _withTemplate = true) {
        BuildScope scope;
        SceneObject* object = SceneObject::Create("Audio");
        object->AddComponent<AudioPlayer>()->music = true;
        auto* manager = object->AddComponent<AudioManager>();
        manager->sounds = std::move(_sounds);
        if (_withTemplate) manager->sfxTemplate = SfxTemplate();
        return manager;
    }

    static std::vector<SFX*> Effects() { return FindAll<SFX>(true); }
    static AudioClipPtr ClipOf(SFX* _sfx) { return _sfx->GetComponent<AudioPlayer>()->clip; }
};
