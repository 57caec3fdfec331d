#pragma once
// Fades and locks a whole subtree: alpha multiplies every graphic under it, interactable=false makes
// its controls ignore input, blocksRaycasts=false lets touches pass through it.
#include "platform/core/Component.h"

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
