#pragma once
// A static layer driven by a present layer's links in the carousel; behaves exactly as its base.
#include "game/character/LayerAtlasStatic.h"

class LayerAtlasPresentWithButton : public LayerAtlasStatic {
  public:
    const char* KindName() const override { return "LayerAtlasPresentWithButton"; }
};
