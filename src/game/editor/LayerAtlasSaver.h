#pragma once
// Turns the layers of an editing scene into a saved character and writes the character list:
// base characters in "Features" and "Makeup", finished characters in "Dressup".
#include <memory>
#include <string>
#include <vector>

#include "game/character/LayerAtlas.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/core/Component.h"

class LayerAtlasSaver : public Component {
  public:
    bool saveToFile = false;  // dressup mode: keep the finished character
    bool features = false;    // true: features mode, false: dressup mode
    std::vector<Ref<LayerAtlas>> layers;
    std::vector<Ref<LayerAtlas>> additionalLayers;

    // Bound to the save control.
    void Save();
    void SaveFeatures();
    void SaveUpdatedCharacter();
    static std::shared_ptr<SaveLayer> CreateSaveLayer(const LayerAtlas& _dataLayer);
    void RegisterAdditionalLayer(LayerAtlas* _layer);
    bool IsDifferentFromBaseCharacter(const SaveCharacter& _newCharacter) const;
    void UpdateCurrentCharacterWithNewFeatures();
    bool UpdateFeaturesName();
    // The loader has put her on the layers: what a save would store now counts as unchanged.
    void NoteLoaded();
    // Every way out of the scene: the game state keeps how she looks and what she wears. In features
    // mode she is saved, unless she is a new girl nobody touched or named; a dressup scene keeps her
    // outfit in the working character without storing a finished girl.
    void SaveOnLeaving();
    // Going to the background: she is saved as on leaving and kept as work in progress, so that a
    // game the phone ends goes on where she was.
    void KeepWorkInProgress();

  protected:
    void Awake() override;
    void OnRemoved() override;

  private:
    std::shared_ptr<SaveCharacter> asLoaded;
    int backgroundWork = 0;
    // layers, then additionalLayers; destroyed ones are left out.
    std::vector<LayerAtlas*> SavedLayers() const;
    void Merge(SaveCharacter& _character) const;
    // The scene's layers into _character by the store rule (the working character after a save).
    void StoreInto(SaveCharacter& _character) const;
    // A new girl in a features scene, unnamed and just as the loader put her on the layers.
    bool Untouched() const;
    // Gives the base entry being edited _name; whether it had another.
    static bool RenameBase(const std::string& _name);
    static bool BaseIndexValid();
    static void StoreValues(const LayerAtlas& _layer, SaveLayer& _record);
};
