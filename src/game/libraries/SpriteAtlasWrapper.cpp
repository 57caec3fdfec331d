/*
 * Turns an item index into a sprite name and looks that name up in the atlas. A missing library or
 * atlas counts as a sprite not found.
 */
#include "game/libraries/SpriteAtlasWrapper.h"

#include "game/libraries/SceneEmptySprite.h"

int SpriteAtlasWrapper::Length() const {
    return library && library->atlas ? library->atlas->SpriteCount() : 0;
}

const std::string& SpriteAtlasWrapper::Name() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return library ? library->name : none;
}

std::string SpriteAtlasWrapper::SpriteName(int _index) const {
    if (!library) return {};
    // Widened before the addition, so the largest int does not overflow.
    const std::string number = std::to_string(static_cast<long long>(_index) + 1);
    const std::string& wildcard = library->filenameWildcard;
    std::string name = library->filenameFormat;
    if (wildcard.empty()) return name;  // nothing to replace; an empty pattern would never advance
    // The search resumes behind the inserted number, so a wildcard that is a digit is not replaced
    // again: with wildcard "1", item 10 turns "a1" into "a11" and stops.
    for (size_t at = name.find(wildcard); at != std::string::npos;
         at = name.find(wildcard, at + number.size())) {
        name.replace(at, wildcard.size(), number);
    }
    return name;
}

SpritePtr SpriteAtlasWrapper::GetSprite(int _index, const std::string& _id) const {
    SpritePtr found = library && library->atlas ? library->atlas->GetSprite(SpriteName(_index)) : nullptr;
    if (_index != -1 || found) return found;
    SceneEmptySprite* empty = SceneEmptySprite::Instance.Get();
    if (!empty) return nullptr;
    return _id == "Hair" ? empty->EmptyHair() : empty->EmptySprite();
}
