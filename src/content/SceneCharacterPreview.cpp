#include "content/SceneCharacterPreview.h"
#include "game/state/SceneNames.h"

#include <algorithm>

#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
constexpr Vec2 ScreenSize{1080, 1920};  // the reference canvas
}

void SceneCharacterPreview::Start() {
    // The garment rule of the randomizer applies in the dress-up scene only; the preview borrows it.
    previousScene = SceneData::sceneToLoad;
    SceneData::sceneToLoad = SceneNames::Dressup;
    for (const auto& ref : layers)
        if (LayerAtlas* layer = ref.Get(); layer && layer->HasMembers()) layer->Initialize(-1, layer->Color);
    if (ButtonRandom* r = random.Get())
        for (const auto& ref : randomized) r->RegisterLayer(ref.Get());
    Reroll();
}

void SceneCharacterPreview::OnRemoved() {
    if (!previousScene.empty()) SceneData::sceneToLoad = previousScene;
}

void SceneCharacterPreview::Update() {
    for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began) {
            Reroll();
            return;
        }
}

void SceneCharacterPreview::Reroll() {
    ++rolls;
    if (levelCount > 0) GameData::Level = Random::Range(0, levelCount);
    if (Image* bg = background.Get()) {
        const size_t level = static_cast<size_t>(GameData::Level);
        const std::string backdrop = level < levelBackdrops.size() ? levelBackdrops[level] : "";
        SpriteLibraryPtr lib = backdrop.empty() ? nullptr : ResourceStore::Load<SpriteLibrary>(backdrop);
        bg->sprite = lib && lib->atlas ? lib->atlas->GetSprite("Background") : nullptr;
        // Cover the whole screen, keeping the picture's shape; the overflow is cut off.
        if (bg->sprite && bg->sprite->fullSize.x > 0 && bg->sprite->fullSize.y > 0) {
            const Vec2 full = bg->sprite->fullSize;
            const float scale = std::max(ScreenSize.x / full.x, ScreenSize.y / full.y);
            bg->Rect().extraSize = full * scale;
        }
    }
    // Clothes come from the job's libraries: a level-locked layer reloads for the new level.
    for (const auto& ref : layers)
        if (LayerAtlas* layer = ref.Get(); layer && layer->levelLocked && layer->SetIndex) {
            layer->SetIndex(-1);
            layer->UpdateSprite();
        }
    if (ButtonRandom* r = random.Get()) r->Randomize();
    Log::Info("<<< Character Preview >>> Level " + std::to_string(GameData::Level) + ", roll " +
              std::to_string(rolls));
}
