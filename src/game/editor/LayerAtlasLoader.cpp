/*
 * Puts a saved character on the layers of an editing scene, spread over frames, and raises Loaded
 * at the end. StartLoading picks the routine by scene: one matches layers with pre-placed buttons
 * in list order, the other shows the base character and then the clothes of the current level.
 * Records and layers are matched by comparing the saved ID with the name of the layer's owner.
 * EditHistory counts changes as the player's only while Loaded is true, so it must stay false
 * until the last layer is set. The photo room functions work at once, without waits.
 */
#include "game/editor/LayerAtlasLoader.h"
#include "game/state/SceneNames.h"

#include <tuple>

#include "game/cache/Cache.h"
#include "game/character/ButtonRandom.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLite.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerAtlasStatic.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/editor/ToolPanelDressup.h"
#include "game/legal/ButtonMulti.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Memory.h"
#include "platform/ui/ToggleGroup.h"

void LayerAtlasLoader::OnRemoved() {
    // The make-up set-up stopped part-way (its scene went): caching must not stay on behind it.
    if (dynamicCachingOn) Cache::SetDynamicCaching(false);
    dynamicCachingOn = false;
}

void LayerAtlasLoader::StartLoading() {
    // Loaded is static and may still be true from an earlier scene, so it is lowered before a
    // routine starts.
    Loaded = false;
    if (!loadOnStart) {
        Loaded = true;
        return;
    }
    // Passing nullptr makes either routine fall back to GameData::CurrentCharacter.
    if (SceneData::sceneToLoad == SceneNames::Dressup)
        StartRoutine(DressupSlicedAwake(nullptr));
    else
        StartRoutine(FeaturesMakeupSlicedAwake(nullptr));
}

std::pair<int, int> LayerAtlasLoader::StoredPair(const SaveCharacter& _character, const LayerAtlas& _layer) {
    if (auto saved = SearchSavedLayers(_character, _layer.Owner()->name))
        return _layer.PairFromSave(saved->Index, saved->Color);
    // No record under this name: the layer starts with nothing chosen.
    return {-1, -1};
}

void LayerAtlasLoader::Register(LayerAtlas* _layer) {
    // Either control may be absent from a scene; the other still gets the layer.
    if (ButtonReset* r = resetButton.Get()) r->RegisterLayer(_layer);
    if (ButtonRandom* r = randomButton.Get()) r->RegisterLayer(_layer);
}

Routine LayerAtlasLoader::FeaturesMakeupSlicedAwake(std::shared_ptr<SaveCharacter> _character) {
    // A character passed in comes first, then the current one, then a new record, so the
    // dereferences below have an object. The shared pointer keeps that object alive across the
    // waits, even if CurrentCharacter is replaced meanwhile.
    if (!_character) _character = GameData::CurrentCharacter;
    if (!_character) _character = std::make_shared<SaveCharacter>();
    Cache::CacheLevel(GameData::Level);
    const bool makeup = SceneData::sceneToLoad == SceneNames::Makeup;
    if (makeup) {
        Cache::SetDynamicCaching(true);
        dynamicCachingOn = true;
    }
    size_t counter = 0;
    // Looks at the button at counter without moving on; the loop advances counter after each layer
    // that takes a button. The third such layer therefore gets buttons[2], however many other
    // layers stand between, and the order of both lists in the scene matters.
    auto nextButton = [&]() -> PreplacedToolButton* {
        if (counter < buttons.size()) return buttons[counter].Get();
        Log::Error("Editor scene has fewer tool buttons than layers that need one");
        return nullptr;
    };

    for (size_t i = 0; i < layers.size(); ++i) {
        LayerAtlas* layer = layers[i].Get();
        if (!layer) continue;
        const auto [index, color] = StoredPair(*_character, *layer);
        if (layer->TakesToolButton()) {
            // Without a button the layer still takes its stored pair, so a later save cannot wipe it.
            co_await layer->SetUpWithToolButton(index, color, nextButton(), buttonSound.Get(),
                                                selectedItemSprite);
            ++counter;
            Register(layer);
        } else {
            co_await layer->ShowPair(index, color);
        }
        // One layer per frame at most, so the set-up does not stall a single frame.
        co_await NextFrame{};
    }

    // Reads begun in the loop may outlast it. Dynamic caching stays on and Loaded stays false
    // until thumbnails and libraries are both in.
    if (LayerAtlasFull::ThumbnailsReading() || LayerAtlas::LibrariesArriving()) {
        Until read{[] { return !LayerAtlasFull::ThumbnailsReading() && !LayerAtlas::LibrariesArriving(); }};
        co_await read;
    }
    if (makeup) {
        Cache::SetDynamicCaching(false);
        dynamicCachingOn = false;
    }
    // Checked only now that the layers hold their saved choices; an earlier look would see a
    // half-dressed character.
    if (ButtonReset* r = resetButton.Get()) r->Check();
    if (LayerAtlasSaver* s = saveButton.Get()) s->NoteLoaded();
    Memory::ReclaimUnused();
    // Loaded goes up a frame later, so the history's first capture is the finished set-up and not
    // a step to undo.
    co_await NextFrame{};
    Loaded = true;
}

Routine LayerAtlasLoader::DressupSlicedAwake(std::shared_ptr<SaveCharacter> _character) {
    if (!_character) _character = GameData::CurrentCharacter;
    if (!_character) _character = std::make_shared<SaveCharacter>();

    for (size_t i = 0; i < layers.size(); ++i) {
        LayerAtlas* layer = layers[i].Get();
        if (!layer) continue;
        const auto [index, color] = StoredPair(*_character, *layer);
        // Layers that do not show a stored choice are only logged here and keep their state.
        if (layer->ShowsStoredChoice()) {
            co_await layer->ShowPair(index, color);
            co_await NextFrame{};
        } else {
            Log::Info(std::string("Should not have ") + layer->KindName() + " layers");
        }
    }

    const int level = GameData::Level;
    // A scene without level lists is no error: it shows the base character only.
    if (!levelLayers.empty()) {
        // The level indexes the list directly: with 5 entries, levels 0 to 4 pass, while -1 and 5
        // are logged.
        if (level < 0 || level >= static_cast<int>(levelLayers.size())) {
            // The scene offers no clothes for this level: keep the base character and say why.
            Log::Error("Dressup has no clothing layers for level " + std::to_string(level));
        } else {
            const LayerList& list = levelLayers[level];
            for (const auto& ref : list.layers) {
                LayerAtlasFull* layer = ref.Get();
                if (!layer) continue;
                auto saved = SearchSavedLayers(*_character, layer->Owner()->name);
                // Only Color is taken from a garment's record, as the level is passed in place of
                // the saved Index. With levelLayersDefaults set, the garment starts unchosen even
                // when a record exists.
                const int colorValue = (!saved || levelLayersDefaults) ? -1 : saved->Color;
                co_await layer->Initialize(toolContainerTemplate, toolContainerCompositeTemplate,
                                           toolButtonTemplate, buttonSound.Get(), toolButtonParent.Get(),
                                           selectedItemSprite, level, colorValue);
                Register(layer);
                if (LayerAtlasSaver* s = saveButton.Get()) s->RegisterAdditionalLayer(layer);
                co_await NextFrame{};
            }
            // Composite layers take both numbers from their record. They are registered with the
            // saver but not with the reset and randomize controls.
            for (const auto& ref : list.compositeLayers) {
                LayerAtlasLite* layer = ref.Get();
                if (!layer) continue;
                auto saved = SearchSavedLayers(*_character, layer->Owner()->name);
                int index = -1, color = -1;
                if (saved && !levelLayersDefaults)
                    std::tie(index, color) = layer->PairFromSave(saved->Index, saved->Color);
                layer->Initialize(index, color);
                if (LayerAtlasSaver* s = saveButton.Get()) s->RegisterAdditionalLayer(layer);
                co_await NextFrame{};
            }
        }
    }

    if (ButtonReset* r = resetButton.Get()) r->Check();
    Memory::ReclaimUnused();
    co_await NextFrame{};
    // The panel is initialized after the clothing layers have been given their tool buttons.
    if (auto* panel = FindFirst<ToolPanelDressup>()) panel->Initialize();
    if (LayerAtlasSaver* s = saveButton.Get()) s->NoteLoaded();
    co_await NextFrame{};
    Loaded = true;
}

void LayerAtlasLoader::LoadForPhotoRoom(const SaveCharacter& _character) {
    // Walks the records, not the layers: a layer without a record keeps what it shows, and a
    // record whose ID matches no layer is passed over.
    for (const auto& saved : _character.Layers) {
        if (!saved) continue;
        LayerAtlas* layer = SearchLayers(saved->ID);
        if (!layer) continue;
        // The record is put on the layer the way its kind takes one; a present layer takes none here.
        if (!layer->ShowRecordAtOnce(saved->Index, saved->Color)) {
            Log::Warning("<<< Photo Room >>> Layer " + layer->Name() + " is a " + layer->KindName() +
                         ", which cannot show a saved record; left as it is");
            continue;
        }
        layer->Reset();
    }
}

void LayerAtlasLoader::LoadBaseCharacter(const SaveCharacter& _character) {
    LoadForPhotoRoom(_character);
}

void LayerAtlasLoader::UnloadForPhotoRoom(const SaveCharacter& _character) {
    Guarded("UnloadForPhotoRoom", [&] {
        for (const auto& saved : _character.Layers) {
            if (!saved) continue;
            LayerAtlas* layer = SearchLayers(saved->ID);
            if (!layer) continue;
            // The picture is cleared while the layer still has its library; only then is the
            // library let go.
            layer->ShowNothing();
            layer->UnloadLibrary();
        }
    });
    // Runs once after the loop, when the layers have dropped their libraries, instead of once per
    // layer.
    Memory::ReclaimUnused();
}

// The first match in list order wins, so layer names must be unique for a record to reach the
// right one.
LayerAtlas* LayerAtlasLoader::SearchLayers(const std::string& _id) const {
    for (const auto& ref : layers)
        if (LayerAtlas* l = ref.Get())
            if (l->Owner()->name == _id) return l;
    return nullptr;
}

std::shared_ptr<SaveLayer> LayerAtlasLoader::SearchSavedLayers(const SaveCharacter& _character,
                                                               const std::string& _id) {
    // Empty entries are skipped, and the first record with this ID is used if there are several.
    // The shared pointer returned keeps the record alive while the caller waits.
    for (const auto& l : _character.Layers)
        if (l && l->ID == _id) return l;
    return nullptr;
}
