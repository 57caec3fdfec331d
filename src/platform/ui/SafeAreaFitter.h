#pragma once
// Keeps its rectangle on the safe part of the screen (the screen less the platform's cut-out insets),
// whatever its parent: controls go under such an object, backgrounds beside it so they still fill
// the whole screen. Follows the insets and the screen size every frame.
#include "platform/core/Component.h"

class SafeAreaFitter : public Component {
  public:
    // Sets the anchors and offsets at once (builders and code reading the rectangle right after).
    void Apply();

  protected:
    void Awake() override { Apply(); }
    void OnShown() override { Apply(); }
    void AfterUpdate() override { Apply(); }
};
