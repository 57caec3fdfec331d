#pragma once
// The photo studio's browser: one finished character at a time on the scene's layers, arrows that
// never wrap, delete after a confirmation, and back to the level select once none is left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LayerAtlasLoader;
class SceneDressupBackground;
class SaveCharacter;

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
    // The entry of _count the room opens on: the one asked for (SceneData::photoRoomOpensAt), else the
    // newest.
    static int32_t OpeningIndex(int32_t _count);

    // Shows entry _index (clamped), taking the girl on the layers off first when _unload. A girl
    // whose libraries are still to be read stays pending meanwhile and the one shown stays whole.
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
    // The entry the arrows step from: the one coming, else the one shown.
    int32_t SteppingIndex() const { return pendingIndex >= 0 ? pendingIndex : currentCharacterIndex; }
    // Puts _girl (entry _index) on the layers and around them, all in one frame.
    void ShowNow(int32_t _index, const std::shared_ptr<SaveCharacter>& _girl,
                 const std::shared_ptr<SaveCharacter>& _leaving);
    // The on-demand libraries putting _girl on (and taking _leaving off) will show from: those
    // someone shows now go into _held, the rest are returned to be read.
    std::vector<std::string> LibrariesToRead(const SaveCharacter& _girl, const SaveCharacter* _leaving,
                                             std::vector<SpriteAtlasWrapperPtr>& _held) const;
    // A girl waiting for her libraries; the last one in shows her.
    struct Reading;
    Routine ReadOne(std::shared_ptr<Reading> _reading, size_t _at);

    std::shared_ptr<SaveCharacter> onLayers;  // the girl the layers show
    int32_t pendingIndex = -1;
    uint64_t turn = 0;  // a newer choice replaces one still being read
};
