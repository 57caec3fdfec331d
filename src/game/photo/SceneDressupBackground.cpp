#include "game/photo/SceneDressupBackground.h"

#include <stdexcept>

#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void SceneDressupBackground::Awake() {
    image = GetComponent<Image>();
    ShowLevel(GameData::Level);
}

void SceneDressupBackground::ShowLevel(int _level) {
    if (!image || !backgrounds) return;
    try {
        image->sprite = backgrounds->GetSprite(_level);
    } catch (const std::out_of_range& e) {
        // A level without a picture keeps the one the image had.
        Log::Error(e.what());
    }
}
