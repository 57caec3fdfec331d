/*
 * Turns catalog.json into a checked ContentCatalog and keeps the last one loaded. Parse reads the
 * stack, levels, canvas and libraries first, then ReadLayers and ReadScenes fill the maps, and
 * CheckNames comes last because names refer across sections in both directions. Reader carries the
 * source name through these steps, so the faults it finds throw a CatalogError that says where
 * they lie. Current is the shared way in: it parses on first use and again when the file's path or
 * time stamp changes. The lookup methods work on the finished object and do not touch the file.
 */
#include "content/ContentCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"

namespace {
using Json = nlohmann::json;

// Reads one document and says where a fault is ("catalog.json: layers.Bluza.zoom: ...").
struct Reader {
    std::string source;

    // Does not return, so callers may use a looked-up value right after the check, and Kind needs
    // no return at its end.
    [[noreturn]] void Fail(const std::string& _where, const std::string& _what) const {
        throw CatalogError(source + ": " + _where + ": " + _what);
    }
    // The reference points into the parsed document, which must outlive it. The library's find
    // gives end() on a value that is not an object, so such a value is reported as missing the
    // key.
    const Json& Member(const Json& _o, const char* _key, const std::string& _where) const {
        auto it = _o.find(_key);
        if (it == _o.end()) Fail(_where, std::string("missing \"") + _key + "\"");
        return *it;
    }
    // An absent optional key gives an empty text, but a present key of the wrong type fails even
    // when it is optional. Flag, Whole and Names keep the same rule with false, _absent and an
    // empty list.
    std::string Text(const Json& _o, const char* _key, const std::string& _where,
                     bool _required = false) const {
        auto it = _o.find(_key);
        if (it == _o.end()) {
            if (_required) Fail(_where, std::string("missing \"") + _key + "\"");
            return {};
        }
        if (!it->is_string()) Fail(_where + "." + _key, "expected text");
        return it->get<std::string>();
    }
    bool Flag(const Json& _o, const char* _key, const std::string& _where) const {
        auto it = _o.find(_key);
        if (it == _o.end()) return false;
        if (!it->is_boolean()) Fail(_where + "." + _key, "expected true or false");
        return it->get<bool>();
    }
    int Whole(const Json& _o, const char* _key, const std::string& _where, int _absent) const {
        auto it = _o.find(_key);
        if (it == _o.end()) return _absent;
        if (!it->is_number_integer()) Fail(_where + "." + _key, "expected a whole number");
        return it->get<int>();
    }
    std::vector<std::string> Names(const Json& _o, const char* _key, const std::string& _where) const {
        std::vector<std::string> out;
        auto it = _o.find(_key);
        if (it == _o.end()) return out;
        if (!it->is_array()) Fail(_where + "." + _key, "expected a list of names");
        for (const Json& v : *it) {
            if (!v.is_string()) Fail(_where + "." + _key, "expected a list of names");
            out.push_back(v.get<std::string>());
        }
        return out;
    }
    LayerKind Kind(const std::string& _word, const std::string& _where) const {
        // The words are compared with LayerKindName, so their spelling is kept in one place. A new
        // kind must be added both to this list and to that switch, or it cannot be read.
        for (LayerKind k : {LayerKind::Full, LayerKind::StaticWithButton, LayerKind::ReadOnly,
                            LayerKind::Present, LayerKind::Composite})
            if (_word == LayerKindName(k)) return k;
        Fail(_where, "unknown layer kind \"" + _word + "\"");
    }
};

// Fills _c.layers from the "layers" object, whose keys are the layer names. Scene and type are
// required; the other keys have a default. References to other names are stored unchecked, since
// CheckNames needs the complete maps for them.
void ReadLayers(const Reader& _r, const Json& _doc, ContentCatalog& _c) {
    const Json& layers = _r.Member(_doc, "layers", "catalog");
    if (!layers.is_object()) _r.Fail("layers", "expected an object");
    for (const auto& [name, o] : layers.items()) {
        const std::string where = "layers." + name;
        if (!o.is_object()) _r.Fail(where, "expected an object");
        CatalogLayer l;
        l.name = name;
        l.scene = _r.Text(o, "scene", where, true);
        l.kind = _r.Kind(_r.Text(o, "type", where, true), where + ".type");
        l.soloIndex = _r.Flag(o, "soloIndex", where);
        l.soloThumbnailIndex = _r.Flag(o, "soloThumbnailIndex", where);
        l.liteLibrary = _r.Flag(o, "liteLibrary", where);
        l.levelLocked = _r.Flag(o, "levelLocked", where);
        l.selector = _r.Flag(o, "selector", where);
        l.libraryLength = _r.Whole(o, "libraryLength", where, 0);
        l.levelLockedDefaultSprite = _r.Text(o, "levelLockedDefaultSprite", where);
        l.colorToIndexLinks = _r.Names(o, "colorToIndexLinkedLayers", where);
        l.colorToColorLinks = _r.Names(o, "colorToColorLinkedLayers", where);
        l.exclusive = _r.Names(o, "exclusiveLayers", where);
        l.covers = _r.Names(o, "covers", where);
        // Covering compares these words exactly, so a misspelt part would drop the garment from
        // its result unnoticed.
        for (const std::string& part : l.covers)
            if (part != "top" && part != "bottom")
                _r.Fail(where + ".covers", "names the unknown part \"" + part + "\" (top or bottom)");
        l.compositeLayer = _r.Text(o, "compositeLayer", where);
        // -1 stands for an absent cutoff, as 0 is a valid value: naming a compositeLayer without a
        // cutoff fails, while a cutoff of 0 passes.
        l.compositeCutoff = _r.Whole(o, "compositeCutoff", where, -1);
        if (!l.compositeLayer.empty() && l.compositeCutoff < 0)
            _r.Fail(where, "a composite layer needs a compositeCutoff from 0");
        l.zoom = _r.Whole(o, "zoom", where, 0);
        if (l.zoom < 0) _r.Fail(where + ".zoom", "must not be negative");
        l.anchor = _r.Text(o, "anchor", where);
        l.toolButtonOff = _r.Text(o, "toolButtonOff", where);
        l.toolButtonOn = _r.Text(o, "toolButtonOn", where);
        l.thumbnails = _r.Text(o, "thumbnails", where);
        _c.layers[name] = std::move(l);
    }
}

// A scene's layers are a list of pairs such as ["Bluza", "readOnly"], kept in file order. The kind
// belongs to this scene and is not compared with the layer's own type. A scene that is not an
// object fails at Member, as missing "layers".
void ReadScenes(const Reader& _r, const Json& _doc, ContentCatalog& _c) {
    const Json& scenes = _r.Member(_doc, "scenes", "catalog");
    if (!scenes.is_object()) _r.Fail("scenes", "expected an object");
    for (const auto& [name, o] : scenes.items()) {
        const std::string where = "scenes." + name;
        CatalogScene s;
        s.background = _r.Text(o, "background", where);
        s.levelBackgrounds = _r.Text(o, "levelBackgrounds", where);
        const Json& list = _r.Member(o, "layers", where);
        if (!list.is_array()) _r.Fail(where + ".layers", "expected a list");
        for (const Json& entry : list) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string())
                _r.Fail(where + ".layers", "every entry is a [name, kind] pair");
            const std::string layer = entry[0].get<std::string>();
            s.layers.push_back({layer, _r.Kind(entry[1].get<std::string>(), where + ".layers." + layer)});
        }
        _c.scenes[name] = std::move(s);
    }
}

// Every name must lead somewhere: a typo in the art sources stops here instead of leaving a hole.
void CheckNames(const Reader& _r, ContentCatalog& _c) {
    auto knownLayer = [&](const std::string& _name, const std::string& _where) {
        if (!_c.layers.count(_name)) _r.Fail(_where, "names the unknown layer \"" + _name + "\"");
    };
    // Only the library half is checked: for "UI/Fallback:empty" the path "UI/Fallback" must be
    // listed, while the sprite name after the colon is not looked up. An empty reference means
    // none and passes.
    auto knownSprite = [&](const std::string& _ref, const std::string& _where) {
        if (_ref.empty()) return;
        const size_t colon = _ref.rfind(':');
        if (colon == std::string::npos || !_c.libraries.count(_ref.substr(0, colon)))
            _r.Fail(_where, "names the missing sprite library of \"" + _ref + "\"");
    };
    for (const std::string& n : _c.stack) knownLayer(n, "stack");
    for (const auto& [name, l] : _c.layers) {
        const std::string where = "layers." + name;
        // With the stack's names checked before this loop, the stack and the map end up naming the
        // same set. A layer missing from the stack would have no place in the drawing order.
        if (std::find(_c.stack.begin(), _c.stack.end(), name) == _c.stack.end())
            _r.Fail(where, "the layer is not in the stack");
        for (const auto& n : l.colorToIndexLinks) knownLayer(n, where + ".colorToIndexLinkedLayers");
        for (const auto& n : l.colorToColorLinks) knownLayer(n, where + ".colorToColorLinkedLayers");
        for (const auto& n : l.exclusive) knownLayer(n, where + ".exclusiveLayers");
        if (!l.compositeLayer.empty()) knownLayer(l.compositeLayer, where + ".compositeLayer");
        if (!l.anchor.empty() && !_c.anchors.count(l.anchor))
            _r.Fail(where + ".anchor", "names the unknown anchor \"" + l.anchor + "\"");
        knownSprite(l.toolButtonOff, where + ".toolButtonOff");
        knownSprite(l.toolButtonOn, where + ".toolButtonOn");
        knownSprite(l.levelLockedDefaultSprite, where + ".levelLockedDefaultSprite");
        if (!l.thumbnails.empty() && !_c.libraries.count(l.thumbnails))
            _r.Fail(where + ".thumbnails", "names the missing library \"" + l.thumbnails + "\"");
        if (!_c.scenes.count(l.scene))
            _r.Fail(where + ".scene", "names the unknown scene \"" + l.scene + "\"");
    }
    for (const auto& [name, s] : _c.scenes) {
        const std::string where = "scenes." + name;
        std::set<std::string> seen;
        for (const CatalogSceneLayer& entry : s.layers) {
            knownLayer(entry.name, where + ".layers");
            if (!seen.insert(entry.name).second)
                _r.Fail(where + ".layers", "holds \"" + entry.name + "\" twice");
        }
        if (!s.background.empty() && !_c.libraries.count(s.background))
            _r.Fail(where + ".background", "names the missing library \"" + s.background + "\"");
        // The text is a prefix that gets the level number: with three levels, "Rooms/" needs the
        // libraries "Rooms/0", "Rooms/1" and "Rooms/2".
        if (!s.levelBackgrounds.empty())
            for (int level = 0; level < _c.LevelCount(); ++level)
                if (!_c.libraries.count(s.levelBackgrounds + std::to_string(level)))
                    _r.Fail(where + ".levelBackgrounds",
                            "no backdrop \"" + s.levelBackgrounds + std::to_string(level) + "\"");
    }
    if (!_c.randomAnchor.empty() && !_c.anchors.count(_c.randomAnchor))
        _r.Fail("canvas.randomAnchor", "names the unknown anchor \"" + _c.randomAnchor + "\"");
}
}  // namespace

// Returns string literals, so the pointer stays valid. The "?" serves a value outside the named
// kinds.
const char* LayerKindName(LayerKind _kind) {
    switch (_kind) {
        case LayerKind::Full:
            return "full";
        case LayerKind::StaticWithButton:
            return "staticWithButton";
        case LayerKind::ReadOnly:
            return "readOnly";
        case LayerKind::Present:
            return "present";
        case LayerKind::Composite:
            return "composite";
    }
    return "?";
}

// Walks the stack rather than the map, so the names come out in stack order. A part that nothing
// covers gives an empty list.
std::vector<std::string> ContentCatalog::Covering(const std::string& _part) const {
    std::vector<std::string> out;
    for (const std::string& name : stack)
        if (auto it = layers.find(name); it != layers.end())
            if (std::find(it->second.covers.begin(), it->second.covers.end(), _part) !=
                it->second.covers.end())
                out.push_back(name);
    return out;
}

// For callers that cannot go on without the layer: an unknown name throws instead of adding an
// empty entry. The reference belongs to this catalog.
const CatalogLayer& ContentCatalog::Layer(const std::string& _name) const {
    auto it = layers.find(_name);
    if (it == layers.end()) throw CatalogError("The content catalog has no layer \"" + _name + "\"");
    return it->second;
}

// Levels count from 0. A level out of range, a missing dressing scene or an empty prefix gives ""
// rather than an error.
std::string ContentCatalog::LevelBackdrop(int _level) const {
    const auto room = scenes.find(SceneNames::Dressup);
    if (_level < 0 || _level >= LevelCount() || room == scenes.end() || room->second.levelBackgrounds.empty())
        return "";
    return room->second.levelBackgrounds + std::to_string(_level);
}

const CatalogScene& ContentCatalog::Scene(const std::string& _name) const {
    auto it = scenes.find(_name);
    if (it == scenes.end()) throw CatalogError("The content catalog has no scene \"" + _name + "\"");
    return it->second;
}

ContentCatalog ContentCatalog::Parse(const std::string& _text, const std::string& _source) {
    const Reader r{_source};
    // What only the build's tools read (the contact sheets, two fifths of the file) is skipped
    // rather than kept: the catalog is read before the cover's first frame.
    const Json::parser_callback_t keep = [](int _depth, Json::parse_event_t _event, Json& _parsed) {
        // Depth 1 is the keys of the outermost object, so a deeper key of the same name is kept.
        // Returning false for a key drops its value as well; later code must not look for these
        // four.
        if (_depth != 1 || _event != Json::parse_event_t::key || !_parsed.is_string()) return true;
        const std::string& key = _parsed.get_ref<const std::string&>();
        return key != "contactSheets" && key != "sheetBase" && key != "lineup" && key != "files";
    };
    const Json doc = Json::parse(_text, keep, false);
    if (doc.is_discarded() || !doc.is_object()) r.Fail("catalog", "not valid JSON");
    ContentCatalog c;
    c.stack = r.Names(doc, "stack", "catalog");
    c.levels = r.Names(doc, "jobs", "catalog");
    const Json& canvas = r.Member(doc, "canvas", "catalog");
    // Whole gives 0 for an absent size, so the check below catches missing, zero and negative
    // sizes alike; the carousel later divides width by height.
    c.canvasSize = Vec2{static_cast<float>(r.Whole(canvas, "pixelWidth", "canvas", 0)),
                        static_cast<float>(r.Whole(canvas, "pixelHeight", "canvas", 0))};
    if (c.canvasSize.x <= 0 || c.canvasSize.y <= 0)
        r.Fail("canvas", "needs pixelWidth and pixelHeight above 0");
    const Json& anchors = r.Member(canvas, "anchors", "canvas");
    if (!anchors.is_object()) r.Fail("canvas.anchors", "expected an object");
    for (const auto& [name, at] : anchors.items()) {
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            r.Fail("canvas.anchors." + name, "expected [x, y]");
        c.anchors[name] = Vec2{at[0].get<float>(), at[1].get<float>()};
    }
    c.randomAnchor = r.Text(canvas, "randomAnchor", "canvas");
    const Json& libraries = r.Member(doc, "libraries", "catalog");
    if (!libraries.is_array()) r.Fail("libraries", "expected a list");
    std::map<std::string, int> thumbnails;  // the most thumbnails per layer
    for (const Json& lib : libraries) {
        c.libraries.insert(r.Text(lib, "path", "libraries", true));
        const auto sprites = lib.find("sprites");
        // A layer stores a library number and an item of it (some the other way round): neither
        // reaches past the most libraries or sprites it has.
        if (lib.contains("layer") && lib["layer"].is_string()) {
            // The limit is the larger of the highest index + 1 and the longest sprite list over
            // the layer's libraries. A library with index 4 and 12 sprites raises a limit of 0
            // first to 5, then to 12.
            int& limit = c.valueLimits[lib["layer"].get<std::string>()];
            if (lib.contains("index") && lib["index"].is_number_integer())
                limit = std::max(limit, lib["index"].get<int>() + 1);
            if (sprites != lib.end() && sprites->is_array())
                limit = std::max(limit, static_cast<int>(sprites->size()));
        }
        if (lib.value("kind", "") != "thumbnails" || sprites == lib.end() || !sprites->is_array()) continue;
        int& most = thumbnails[lib.value("layer", "")];
        most = std::max(most, static_cast<int>(sprites->size()));
    }
    ReadLayers(r, doc, c);
    // Needs both the libraries' counts and the filled layers. The lookup gives 0 for a layer
    // without thumbnails.
    for (auto& [name, l] : c.layers) l.items = thumbnails[name];
    ReadScenes(r, doc, c);
    CheckNames(r, c);
    return c;
}

// The reference is good until a call finds a changed file and replaces the catalog, so it should
// not be kept across calls.
const ContentCatalog& ContentCatalog::Current() {
    struct Held {
        std::string file;
        std::filesystem::file_time_type stamp;
        std::unique_ptr<ContentCatalog> catalog;
    };
    static Held held;
    const std::string file = ResourceStore::Root() + "/catalog.json";
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(file, error);
    if (error) throw CatalogError("No content catalog at " + file + "; build the content first");
    if (held.catalog && held.file == file && held.stamp == stamp) return *held.catalog;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CatalogError("The content catalog " + file + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Parse runs before held is touched. If it throws, the old catalog, path and stamp stay as
    // they were, and a later call parses again as long as the stamp still differs.
    held.catalog = std::make_unique<ContentCatalog>(Parse(text.str(), file));
    held.file = file;
    held.stamp = stamp;
    return *held.catalog;
}
