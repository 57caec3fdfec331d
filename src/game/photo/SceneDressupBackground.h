#pragma once
// Shows the chosen level's workplace behind the dress-up scene.
#include "game/character/LibrarySpriteList.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class SceneDressupBackground : public Component {
public:
    LibrarySpriteListPtr backgrounds;  // one picture per level
    Ref<Image> image;

protected:
    void Awake() override;
};
