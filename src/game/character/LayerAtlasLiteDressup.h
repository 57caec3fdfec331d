#pragma once
// The lite layer of the dress-up scene; behaves exactly as its base.
#include "game/character/LayerAtlasLite.h"

class LayerAtlasLiteDressup : public LayerAtlasLite {
  public:
    const char* KindName() const override { return "LayerAtlasLiteDressup"; }
};
