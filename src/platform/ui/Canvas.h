#pragma once
// Marks the root of an interface tree. Switching it off hides and disables everything under it
// (a scene keeps its interface hidden while it sets itself up). Root canvases draw in ascending
// drawOrder; roots without one count as order 0; ties keep scene and sibling order.
#include "platform/core/Component.h"

class Canvas : public Component {
  public:
    int drawOrder = 0;
};
