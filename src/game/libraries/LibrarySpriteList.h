#pragma once
// A plain list of sprites with a default (for instance one background per level).
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"

class LibrarySpriteList {
  public:
    std::string name;
    SpritePtr defaultSprite;
    std::vector<SpritePtr> sprites;

    const SpritePtr& DefaultSprite() const { return defaultSprite; }
    const std::vector<SpritePtr>& Sprites() const { return sprites; }
    void Fill(SpritePtr _defaultSprite, std::vector<SpritePtr> _sprites);

    // -1 or an empty list: the default; otherwise the element. Throws std::out_of_range past the end.
    const SpritePtr& GetSprite(int _index) const;
    // A uniformly drawn element, or the default when the list is empty.
    SpritePtr GetRandomSprite() const;
};
using LibrarySpriteListPtr = std::shared_ptr<LibrarySpriteList>;
