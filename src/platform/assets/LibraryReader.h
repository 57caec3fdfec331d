#pragma once
// Reads a sprite library: P.json ({"type": "sprite-library", ...}) and the atlas picture it names.
#include <string>

#include "platform/assets/SpriteAtlas.h"

// The library at base path _base; nullptr when P.json is missing or is another kind of asset.
// Problems (unreadable files, bad sprites) are written to _error.
SpriteLibraryPtr ReadSpriteLibrary(const std::string& _base, std::string& _error);
