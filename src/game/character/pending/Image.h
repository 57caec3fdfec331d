#pragma once
// Stand-in for the interface image until the interface controls land; removed at that merge.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Image : public Component {
public:
    SpritePtr sprite;
    ::Color color = ::Color::White();
    bool raycastTarget = true;
};
