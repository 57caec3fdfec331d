#pragma once
// A building of the level strip. With no base character a press starts a new one for its level at
// once (through the transition on the same button); otherwise it opens the character-choice panel.
#include <cstdint>

#include "game/scenes/ButtonLoadTransition.h"
#include "platform/core/Component.h"

class ButtonBuilding : public Component {
  public:
    int32_t level = 0;
    Ref<SceneObject> panel;
    Ref<ButtonLoadTransition> buttonTransition;
    int32_t characterCount = 0;

    // Recounts the base characters: the transition listens only while there are none.
    void Evaluate();
    void Click();
    void CharacterPanelVisible(bool _value);

  protected:
    void Awake() override;
};
