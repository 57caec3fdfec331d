#pragma once
// An ordinary layer that can drop its library once it has been drawn (the picture stays).
#include "game/character/LayerAtlas.h"

class LayerAtlasLite : public LayerAtlas {
  public:
    const char* KindName() const override { return "LayerAtlasLite"; }
    bool unloadAfterInitialization = false;

    void Initialize(int _index, int _color) override;
    void UnloadLibrary() override { library.reset(); }
};
