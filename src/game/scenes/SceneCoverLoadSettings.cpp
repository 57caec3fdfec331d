/*
 * Awake fills the shared GameData::Settings before Start asks the cache for its next pack.
 */
#include "game/scenes/SceneCoverLoadSettings.h"

#include "game/cache/Cache.h"
#include "game/state/GameData.h"

void SceneCoverLoadSettings::Awake() {
    GameData::Settings = SaveSettings::LoadOrRecover();
}

void SceneCoverLoadSettings::Start() {
    Cache::CacheNextPack();
}
