/*
 * Starts the game at a chosen scene and level by way of a boot scene. Enter checks the level,
 * keeps scene and level in two file-wide variables and loads the boot scene. Build then makes the
 * cache, audio and save-problem objects and adds a BootStarter, which loads the saved settings and
 * characters, resets the current play state and goes on through the transition scene.
 * RegisterBootScene has to run before Enter, because Enter loads the boot scene by its name.
 */
#include "content/GameBoot.h"
#include "game/state/Levels.h"
#include "game/state/SceneNames.h"

#include <algorithm>
#include <iterator>

#include "content/ContentCatalog.h"
#include "content/SaveProblemPanel.h"
#include "content/SceneKit.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFX.h"
#include "game/cache/Cache.h"
#include "game/state/GameData.h"
#include "game/state/SaveFileRecovery.h"
#include "game/state/SceneData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AudioPlayer.h"

namespace {
// Every other face and hair, and the make-up drawn for each eye and lip shape.
constexpr int OnDemandPacks[] = {2, 3};
// Enter sets both before it loads the boot scene, and BootStarter reads them in Start. Until the
// first Enter, the boot scene leads to Features at level 0.
std::string wantedScene = SceneNames::Features;
int wantedLevel = 0;

AudioClipPtr Clip(const std::string& _path) {
    AudioClipPtr clip = ResourceStore::Load<AudioClip>(_path);
    // A missing sound gives a warning and a null clip, which the callers store as it is.
    if (!clip) Log::Warning("<<< Content >>> No sound at " + _path);
    return clip;
}

// What the cover scene's components do when it starts, then the way a player goes on to the scene.
class BootStarter : public Component {
  protected:
    void Awake() override { GameData::Settings = SaveSettings::LoadOrRecover(); }
    void Start() override {
        Cache::CacheNextPack();
        GameData::CharacterList = SaveCharacters::LoadOrRecover();
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
        GameData::characterIndexToOverwrite = -1;
        GameData::characterChange = false;
        GameData::StartJourney();
        GameData::Level = wantedLevel;
        SceneData::LastLevel = wantedLevel;
        SceneData::sceneToLoad = wantedScene;
        SceneManager::LoadScene(SceneNames::Transition);
    }
};

void Build(Scene&) {
    GameBoot::AddProcessObjects();
    SceneObject::Create(SceneNames::Boot)->AddComponent<BootStarter>();
}
}  // namespace

namespace GameBoot {
void LearnLevels() {
    try {
        // If the catalog throws, the assignment doesn't happen: LevelCount keeps its earlier value
        // and the start goes on.
        GameData::LevelCount = ContentCatalog::Current().LevelCount();
    } catch (const CatalogError& _e) {
        Log::Error(std::string("<<< Boot >>> No levels: ") + _e.what());
    }
}

void ReadAhead() {
    Kit::ReadAhead({Kit::UiKit});
}

void AddProcessObjects() {
    LearnLevels();
    // They survive scene changes, so a cover that comes back finds them and keeps them.
    if (!Cache::Instance.Get()) AddCache();
    if (!AudioManager::Instance) AddAudio();
    SaveProblemPanel::Create();
}

void AddCache() {
    SceneObject* cacheObject = SceneObject::Create("Cache");
    auto* cache = cacheObject->AddComponent<Cache>();
    for (int i = 1;; ++i) {
        TextAssetPtr pack = ResourceStore::Load<TextAsset>("Packs/Pack " + std::to_string(i));
        // Packs are numbered from 1 without gaps, as the first missing number ends the loop: with
        // files 1, 2 and 4, the last is not read.
        if (!pack) break;
        // Variants she never wears at once: read when she does, not held for the whole process.
        if (std::find(std::begin(OnDemandPacks), std::end(OnDemandPacks), i) != std::end(OnDemandPacks))
            Cache::LoadOnDemand(pack);
        // On-demand packs go on the list too, so it still follows the file numbers.
        cache->packs.push_back(pack);
    }
    // One pack per level, as many as the content has.
    for (int level = 0;; ++level) {
        TextAssetPtr pack = ResourceStore::Load<TextAsset>("Packs/Level " + std::to_string(level));
        if (!pack) break;
        cache->levelPacks.push_back(pack);
    }
}

void AddAudio() {
    SceneObject* audio = SceneObject::Create("Audio Manager");
    auto* music = audio->AddComponent<AudioPlayer>();
    music->music = true;
    music->loop = true;
    music->playOnAwake = true;
    music->clip = Clip("Music/theme");
    auto* manager = audio->AddComponent<AudioManager>();
    manager->sfxTemplate = Template<SFX>([](SceneObject& _root) {
        _root.name = "SFX";
        _root.AddComponent<AudioPlayer>();
        return _root.AddComponent<SFX>();
    });
    // The id is both the file name under Sounds/ and the key given to PlaySFX, so renaming one
    // means renaming the other.
    for (const char* id : {"button", "arrow", "particles", "snapshot"})
        manager->sounds.push_back({id, Clip(std::string("Sounds/") + id)});
}

void RegisterBootScene() {
    SceneManager::Register(SceneNames::Boot, Build);
    Kit::BuildReads(SceneNames::Boot, {});
}
bool IsGameScene(const std::string& _name) {
    return SceneNames::EnteredThroughTransition(_name);
}
void Enter(const std::string& _scene, int _level) {
    LearnLevels();
    if (!Levels::IsPlayable(_level)) {
        // The level is replaced before it is stored, so BootStarter receives either one that
        // passed the check or 0.
        Log::Error("<<< Boot >>> " + Levels::Refusal(_level) + "; starting with level 0");
        _level = 0;
    }
    wantedScene = _scene;
    wantedLevel = _level;
    SceneManager::LoadScene(SceneNames::Boot);
}
}  // namespace GameBoot
