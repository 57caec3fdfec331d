#pragma once
// A read-only layer that loads its library over frames, may feed it to the asset cache, and drives
// its linked static layers. No creation step: no image, SetIndex, SetColor or IsDefaultValue.
#include "game/character/LayerAtlasReadOnly.h"

class LayerAtlasPresent : public LayerAtlasReadOnly {
  public:
    const char* KindName() const override { return "LayerAtlasPresent"; }
    Ref<Image> canvas;
    bool cache = false;  // libraries loaded here go into the asset cache

    bool CacheLibrary() const { return cache; }
    bool CachesLoadedLibrary() const override { return cache; }
    bool LoadsLibraryOverFrames() const override { return true; }
    bool ShowsStoredChoice() const override { return true; }
    bool FollowedByHistory() const override { return false; }
    Routine ShowPair(int _index, int _color) override { return SlicedInitialize(_index, _color); }

    Routine SlicedInitialize(int _index, int _color);

  protected:
    void Awake() override {}
};
