#pragma once
// Shows the chosen level's workplace behind the dress-up scene (and behind each character in the photo
// studio).
#include "game/libraries/LibrarySpriteList.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class SceneDressupBackground : public Component {
  public:
    LibrarySpriteListPtr backgrounds;  // one picture per level
    Ref<Image> image;

    // Shows another level's picture (the photo studio follows the character shown).
    void ShowLevel(int _level);

  protected:
    void Awake() override;
};
