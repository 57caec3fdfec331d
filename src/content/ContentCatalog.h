#pragma once
// The content catalog (catalog.json, written by the content build from assets/art): what every layer
// is and what every editing scene holds. Scene builders take these facts from here and never restate
// them, so a new garment or level is a change to the art sources only. Reading checks that every name
// resolves; a fault throws a CatalogError that names it.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct CatalogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class LayerKind { Full, StaticWithButton, ReadOnly, Present, Composite };

// The catalog's word for a kind ("full", "staticWithButton", ...).
const char* LayerKindName(LayerKind _kind);

struct CatalogLayer {
    std::string name;
    std::string scene;                     // where the player edits it
    LayerKind kind = LayerKind::ReadOnly;  // its kind there
    bool soloIndex = false;
    bool soloThumbnailIndex = false;
    bool liteLibrary = false;
    bool levelLocked = false;
    bool selector = false;  // a picker: draws nothing, its choice steers the libraries of its links
    int libraryLength = 0;
    std::string levelLockedDefaultSprite;  // "Library:Sprite" or empty
    std::vector<std::string> colorToIndexLinks;
    std::vector<std::string> colorToColorLinks;
    std::vector<std::string> exclusive;
    std::vector<std::string> covers;  // of a garment: "top", "bottom", or both for a dress
    std::string compositeLayer;       // empty: none
    int compositeCutoff = -1;
    int zoom = 0;               // 0: the view stays as it is
    std::string anchor;         // where its particles burst; empty: none
    std::string toolButtonOff;  // "Library:Sprite" of its tool tab
    std::string toolButtonOn;
    std::string thumbnails;  // a fixed thumbnail library (static layers with a tool)
    int items = 0;           // the most thumbnails any of its thumbnail libraries holds
};

struct CatalogSceneLayer {
    std::string name;
    LayerKind kind = LayerKind::ReadOnly;
};

struct CatalogScene {
    std::string background;        // resource path of the backdrop
    std::string levelBackgrounds;  // prefix of the per-level backdrops ("Backgrounds/Level "), or empty
    std::vector<CatalogSceneLayer> layers;  // in set-up order
};

class ContentCatalog {
  public:
    std::vector<std::string> stack;  // back to front
    std::map<std::string, CatalogLayer> layers;
    Vec2 canvasSize;                      // the pixel canvas every character sprite is drawn on
    std::map<std::string, Vec2> anchors;  // canvas fractions from the bottom-left
    std::string randomAnchor;
    std::vector<std::string> levels;  // the job of each level
    std::map<std::string, CatalogScene> scenes;
    std::set<std::string> libraries;  // every resource path the content holds
    // Per layer: every value it can store (a library number or an item of one) is below this.
    std::map<std::string, int> valueLimits;

    int LevelCount() const { return static_cast<int>(levels.size()); }
    // The library of level _level's workplace backdrop, as the dress-up room names it (the studio and
    // the preview show the same ones); "" for a level not there or when the room names none.
    std::string LevelBackdrop(int _level) const;
    // The garments that cover a part of her ("top" or "bottom"), in stack order.
    std::vector<std::string> Covering(const std::string& _part) const;
    // Throw a CatalogError naming what is missing.
    const CatalogLayer& Layer(const std::string& _name) const;
    const CatalogScene& Scene(const std::string& _name) const;

    // Reads and checks a catalog; _source names it in errors.
    static ContentCatalog Parse(const std::string& _text, const std::string& _source);
    // The catalog of the content in the resource store's folder, read again only when the file changes.
    static const ContentCatalog& Current();
};
