#pragma once
// Drives the preview scene: sets the layers up once, then gives the character a random job and
// random items at the start and on every tap.
#include <string>
#include <vector>

#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlas.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class SceneCharacterPreview : public Component {
  public:
    // Scene data.
    std::vector<Ref<LayerAtlas>> layers;      // in drawing order
    std::vector<Ref<LayerAtlas>> randomized;  // the layers a player could edit
    Ref<ButtonRandom> random;
    Ref<Image> background;
    int levelCount = 0;
    std::vector<std::string> levelBackdrops;  // library of each level's backdrop ("": none)

    // A new job and new items for every editable layer.
    void Reroll();
    int Rolls() const { return rolls; }

  protected:
    void Start() override;
    void Update() override;
    void OnRemoved() override;

  private:
    std::string previousScene;
    int rolls = 0;
};
