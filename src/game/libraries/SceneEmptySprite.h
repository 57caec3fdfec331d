#pragma once
// Per-scene fallback pictures for layers at their default whose library has no default sprite.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

class SceneEmptySprite : public Component {
  public:
    SpritePtr emptySprite;  // every layer but the hair
    SpritePtr emptyHair;    // the layer named "Hair"

    // The registered instance; one whose object was destroyed counts as none.
    static inline Ref<SceneEmptySprite> Instance;

    const SpritePtr& EmptySprite() const { return emptySprite; }
    const SpritePtr& EmptyHair() const { return emptyHair; }

  protected:
    void Awake() override;
};
