/*
 * Picks a sprite list by index; an index below -1 throws too, unless there are no items at all.
 */
#include "game/libraries/LibraryList.h"

#include <stdexcept>

const LibrarySpriteListPtr& LibraryList::GetList(int _index) const {
    if (_index == -1 || items.empty()) return defaultItem;
    if (_index >= 0 && _index < static_cast<int>(items.size())) return items[static_cast<size_t>(_index)];
    throw std::out_of_range("Invalid index (" + std::to_string(_index) + ") for library " + name);
}
