#pragma once
// Fades and locks a whole subtree: alpha multiplies every graphic under it, interactable=false makes
// its controls ignore input, catchesTouches=false lets touches pass through it.
#include "platform/core/Component.h"

class ControlGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool catchesTouches = true;
};
