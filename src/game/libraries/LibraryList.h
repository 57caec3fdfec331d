#pragma once
// A list of sprite lists with a default item and a list of thumbnails.
#include <memory>
#include <string>
#include <vector>

#include "game/libraries/LibrarySpriteList.h"

class LibraryList {
  public:
    std::string name;
    LibrarySpriteListPtr defaultItem;
    std::vector<LibrarySpriteListPtr> items;
    LibrarySpriteListPtr thumbnails;

    const LibrarySpriteListPtr& DefaultItem() const { return defaultItem; }
    const std::vector<LibrarySpriteListPtr>& Items() const { return items; }
    const LibrarySpriteListPtr& Thumbnails() const { return thumbnails; }

    // -1 or no items: the default item; otherwise the item. Throws std::out_of_range past the end.
    const LibrarySpriteListPtr& GetList(int _index) const;
};
using LibraryListPtr = std::shared_ptr<LibraryList>;
