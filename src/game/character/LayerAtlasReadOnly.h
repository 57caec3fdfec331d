#pragma once
// A layer that only shows a saved choice (carousel, non-editable parts of the editors).
#include "game/character/LayerAtlas.h"

class LayerAtlasReadOnly : public LayerAtlas {
  public:
    const char* KindName() const override { return "LayerAtlasReadOnly"; }
    bool ignore = false;  // the carousel leaves this layer alone
    bool Ignore() const { return ignore; }
};
