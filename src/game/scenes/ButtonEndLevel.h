#pragma once
// The control that finishes a level: it counts the level towards the next rate prompt.
#include "platform/core/Component.h"

class ButtonEndLevel : public Component {
  public:
    // One finished level fewer before the rate prompt is due; never below 0.
    void UpdateRateNag();
};
