/*
 * Turns a JSON description and its atlas picture into a library whose sprites all share that one
 * picture. The description is checked first, then the picture is decoded, because each sprite
 * rectangle is tested against the picture's real size. A null result with _error untouched means
 * there is no such library here, while a null result with a message means it is broken. A library
 * can also come back together with a message, when its sprite list is missing or some entries were
 * skipped.
 */
#include "platform/assets/LibraryReader.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetFiles.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"

using namespace AssetFiles;

namespace {
// A missing key and a value that is not a number both give the fallback, so one bad field does not
// stop the reading.
float Number(const nlohmann::json& _o, const char* _key, float _fallback) {
    auto it = _o.find(_key);
    return it != _o.end() && it->is_number() ? it->get<float>() : _fallback;
}
}  // namespace

SpriteLibraryPtr ReadSpriteLibrary(const std::string& _base, std::string& _error) {
    const std::string file = _base + ".json";
    if (!IsFile(file)) return nullptr;
    std::string text;
    if (!ReadFile(file, text)) {
        _error = "cannot read " + file;
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        _error = file + ": not valid JSON";
        return nullptr;
    }
    if (doc.value("type", std::string()) != "sprite-library") return nullptr;  // another kind of asset
    const std::string imageName = doc.value("image", std::string());
    if (!ResourceStore::IsSafePath(imageName)) {
        _error = file + ": missing or unsafe \"image\"";
        return nullptr;
    }
    // The image name is relative to the folder of the JSON file, not to the working directory.
    const std::string imageFile = (std::filesystem::path(file).parent_path() / imageName).string();
    std::string pngError;
    PicturePtr picture = ReadPng(imageFile, pngError);
    if (!picture) {
        _error = file + ": atlas picture: " + pngError;
        return nullptr;
    }
    const std::string name = LastPart(_base);
    picture->name = name;
    picture->uploadOnly = true;  // sprites are only ever drawn
    picture->sourceFile = imageFile;

    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    atlas->picture = picture;
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        _error = file + ": no \"sprites\" list";
    } else {
        int bad = 0;
        for (const auto& s : *sprites) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                ++bad;
                continue;
            }
            Rect r{Number(s, "x", 0), Number(s, "y", 0), Number(s, "w", 0), Number(s, "h", 0)};
            // Touching the edge is allowed, crossing it is not: in a picture 128 wide, x 100 with
            // width 28 passes and width 30 is skipped.
            if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0 || r.x + r.width > picture->width ||
                r.y + r.height > picture->height) {
                ++bad;
                continue;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = s["name"].get<std::string>();
            sprite->picture = picture;
            sprite->rect = r;
            // Without its own full size a sprite counts as untrimmed: the full size is that of the
            // rectangle, and the offset below is 0.
            sprite->fullSize = {Number(s, "fullW", r.width), Number(s, "fullH", r.height)};
            sprite->offset = {Number(s, "offsetX", 0), Number(s, "offsetY", 0)};
            sprite->pivot = {Number(s, "pivotX", 0.5f), Number(s, "pivotY", 0.5f)};
            auto border = s.find("border");
            if (border != s.end() && border->is_array() && border->size() == 4) {
                const auto& b = *border;
                auto at = [&](size_t i) { return b[i].is_number() ? b[i].get<float>() : 0.f; };
                sprite->border = {at(0), at(1), at(2), at(3)};
            }
            atlas->Add(std::move(sprite));
        }
        if (bad > 0)
            _error = file + ": skipped " + std::to_string(bad) + " sprite(s) with a bad name or rectangle";
    }
    auto library = std::make_shared<SpriteLibrary>();
    library->name = name;
    library->atlas = atlas;
    library->filenameFormat = doc.value("filenameFormat", std::string());
    library->filenameWildcard = doc.value("filenameWildcard", std::string("!!"));
    return library;
}
