#pragma once
// The photo studio's browser: one finished character at a time on the scene's layers, arrows that
// never wrap, delete after a confirmation, and back to the level select once none is left.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LayerAtlasLoader;
class SceneDressupBackground;

class PhotoRoomLoader : public Component {
  public:
    // Design-time.
    Ref<Button> left;
    Ref<Button> right;
    Ref<Image> character;
    Ref<Image> shadow;
    Ref<Button> deleteButton;  // "delete" is a keyword
    Ref<Button> snapshot;
    Ref<Text> nameText;  // its parent is the name plate
    Ref<SceneObject> deletePanel;
    // Shows the shown character's workplace behind her (may be absent).
    Ref<SceneDressupBackground> background;

    Ref<LayerAtlasLoader> layersLoader;
    int32_t currentCharacterIndex = -1;

    int32_t CharacterCount() const;

    void SetIndex(int32_t _index, bool _unload);
    void OnClickLeft();
    void OnClickRight();
    void OnClickDelete();
    void SetDeletePanelActive(bool _value);
    void DeletePhoto();
    bool IsCharacterListEmpty();
    void UpdateActives();
    void UpdateUI();
    void UpdateName(const std::string& _name);

  protected:
    void Awake() override;
    void Start() override;

  private:
    SceneObject* NamePlate() const;
};
