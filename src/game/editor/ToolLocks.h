#pragma once
// Gives every tool tab of an editing scene its long-press lock once the scene's set-up has finished
// (the dress-up tabs are made during the set-up).
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

class ToolLocks : public Component {
  public:
    SpritePtr lockSprite;

  protected:
    void AfterUpdate() override;

  private:
    void Attach();
    bool attached = false;
};
