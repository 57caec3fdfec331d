#pragma once
// On the control that leads to the photo studio: greyed out and not pressable while no character has
// been dressed yet.
#include "platform/core/Component.h"

class ButtonPhotoRoom : public Component {
  protected:
    void Awake() override;
};
