/*
 * Holds sprites with a default and hands them out by index or at random. An empty list answers
 * every index with the default, even one that would otherwise throw.
 */
#include "game/libraries/LibrarySpriteList.h"

#include <stdexcept>

#include "platform/core/Random.h"

void LibrarySpriteList::Fill(SpritePtr _defaultSprite, std::vector<SpritePtr> _sprites) {
    defaultSprite = std::move(_defaultSprite);
    sprites = std::move(_sprites);
}

const SpritePtr& LibrarySpriteList::GetSprite(int _index) const {
    if (_index == -1 || sprites.empty()) return defaultSprite;
    if (_index >= 0 && _index < static_cast<int>(sprites.size())) return sprites[static_cast<size_t>(_index)];
    throw std::out_of_range("Invalid index (" + std::to_string(_index) + ") for sprite list " + name);
}

SpritePtr LibrarySpriteList::GetRandomSprite() const {
    if (sprites.empty()) return defaultSprite;
    // The upper bound is the size itself, so the draw relies on Range leaving it out.
    return sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
}
