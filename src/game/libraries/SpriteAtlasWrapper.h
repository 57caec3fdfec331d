#pragma once
// A sprite library as the layers see it: an atlas plus the name pattern of its numbered sprites.
// Item i is the sprite named with i + 1; item -1 (nothing chosen) is the sprite named with 0.
#include <memory>
#include <string>

#include "platform/assets/SpriteAtlas.h"

class SpriteAtlasWrapper {
  public:
    explicit SpriteAtlasWrapper(SpriteLibraryPtr _library) : library(std::move(_library)) {}

    // Number of sprites in the atlas (0 without an atlas).
    int Length() const;
    // The sprite of item _index. A missing item sprite stays missing; only -1 falls back to the scene's
    // empty sprite (the empty hair when the asker is "Hair").
    SpritePtr GetSprite(int _index, const std::string& _id) const;
    // The sprite name of item _index: the format with every wildcard replaced by _index + 1.
    std::string SpriteName(int _index) const;

    const SpriteLibraryPtr& Library() const { return library; }
    const std::string& Name() const;

  private:
    SpriteLibraryPtr library;
};
using SpriteAtlasWrapperPtr = std::shared_ptr<SpriteAtlasWrapper>;
