#pragma once
// Clips the drawing and the touches of this object's children to its rectangle (scroll viewports).
#include "platform/core/Component.h"

class RectMask : public Component {};
