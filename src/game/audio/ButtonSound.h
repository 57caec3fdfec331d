#pragma once
// Click sounds for controls to bind to in scene data.
#include "platform/core/Component.h"

class ButtonSound : public Component {
  public:
    void MakeButtonSound();    // "button"
    void MakeSnapshotSound();  // "snapshot"
};
