#pragma once
// The cover's start: reads the settings (a damaged file is set aside and the defaults are used), and
// on the first frame starts the first asset pack loading in the background.
#include "platform/core/Component.h"

class SceneCoverLoadSettings : public Component {
  protected:
    void Awake() override;
    void Start() override;
};
