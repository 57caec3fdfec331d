#pragma once
// Stand-in for the interface button until the interface controls land; removed at that merge.
#include "platform/core/Component.h"

class Button : public Component {
public:
    bool interactable = true;
};
