#pragma once
// Sets up the character of an editing scene ("Features", "Makeup", "Dressup") one layer per frame
// behind the loading screen, binds the tool buttons, registers the editable layers with reset,
// randomize and save, then raises Loaded. In the photo room it puts a saved character on the layers
// and takes it off again.
#include <memory>
#include <string>
#include <vector>

#include "game/character/LayerToolButton.h"
#include "game/editor/LayerList.h"
#include "game/scenes/SceneSetup.h"
#include "game/state/SaveCharacter.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/routine/Routine.h"

class LayerAtlas;
class ButtonReset;
class ButtonRandom;
class LayerAtlasSaver;
class ButtonMulti;
class ToggleGroup;
class ToolPanelFeatures;

class LayerAtlasLoader : public Component, public SceneSetup {
  public:
    // Design-time.
    std::vector<Ref<LayerAtlas>> layers;
    bool loadOnStart = true;
    Template<ToolPanelFeatures> toolContainerTemplate;
    Template<ToolPanelFeatures> toolContainerCompositeTemplate;
    Template<RunTimeToolButton> toolButtonTemplate;
    Ref<ToggleGroup> toolButtonParent;
    SpritePtr selectedItemSprite;
    Ref<ButtonReset> resetButton;
    Ref<ButtonRandom> randomButton;
    Ref<LayerAtlasSaver> saveButton;
    std::vector<LayerList> levelLayers;
    bool levelLayersDefaults = false;
    Ref<ButtonMulti> buttonSound;
    std::vector<Ref<PreplacedToolButton>> buttons;

    // False while a set-up routine runs, true when none is running (shared by every loader).
    static inline bool Loaded = true;

    void StartLoading();
    void StartSetup() override { StartLoading(); }
    const bool& LoadedFlag() const override { return Loaded; }
    Routine FeaturesMakeupSlicedAwake(std::shared_ptr<SaveCharacter> _character);
    Routine DressupSlicedAwake(std::shared_ptr<SaveCharacter> _character);
    void LoadForPhotoRoom(const SaveCharacter& _character);
    void UnloadForPhotoRoom(const SaveCharacter& _character);
    void LoadBaseCharacter(const SaveCharacter& _character);
    LayerAtlas* SearchLayers(const std::string& _id) const;
    static std::shared_ptr<SaveLayer> SearchSavedLayers(const SaveCharacter& _character,
                                                        const std::string& _id);

  protected:
    void OnRemoved() override;

  private:
    bool dynamicCachingOn = false;  // switched on by the make-up set-up, still running
    // The stored Index and Color of a scene layer, or -1 and -1.
    static std::pair<int, int> StoredPair(const SaveCharacter& _character, const LayerAtlas& _layer);
    void Register(LayerAtlas* _layer);
};
