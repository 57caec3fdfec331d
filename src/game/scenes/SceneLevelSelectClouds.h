#pragma once
// A strip of clouds that slides from where it is laid out to the right edge, and starts over.
#include "platform/core/Component.h"

class SceneLevelSelectClouds : public Component {
  public:
    float loopTime = 10;
    LayoutRect* rt = nullptr;

  protected:
    void Awake() override;
};
