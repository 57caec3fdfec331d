#pragma once
// A packed set of sprites on one picture, fetched by name, and the sprite library built on it:
// an atlas plus the name pattern of its numbered sprites.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Sprite.h"

class SpriteAtlas {
  public:
    std::string name;
    PicturePtr picture;
    std::vector<SpritePtr> sprites;  // in file order

    SpritePtr GetSprite(const std::string& _name) const {
        auto it = byName.find(_name);
        return it == byName.end() ? nullptr : it->second;
    }
    int SpriteCount() const { return static_cast<int>(sprites.size()); }
    void Add(SpritePtr _sprite) {
        byName.emplace(_sprite->name, _sprite);  // the first sprite of a name wins
        sprites.push_back(std::move(_sprite));
    }

  private:
    std::unordered_map<std::string, SpritePtr> byName;
};
using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class SpriteLibrary {
  public:
    std::string name;  // the resource path's last part
    SpriteAtlasPtr atlas;
    std::string filenameFormat;
    std::string filenameWildcard = "!!";
};
using SpriteLibraryPtr = std::shared_ptr<SpriteLibrary>;
