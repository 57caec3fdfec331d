#pragma once
// Keeps its scene object alive across every later scene change.
#include "platform/core/Component.h"

class GlobalObject : public Component {
  protected:
    void Awake() override;
};
