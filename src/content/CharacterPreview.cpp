/*
 * Builds a scene with one image object per layer of the catalog's stack and hands the layers to
 * SceneCharacterPreview and ButtonRandom. Build reads the catalog twice: ReadCatalog gives the raw
 * JSON, from which the lenient helpers Names and Value take the layer setups, while ContentCatalog
 * supplies the checked workplace backdrops. The layers are made in a first pass and linked by name
 * in a second, as a link may point at a layer that comes later in the stack. Missing names and
 * mistyped values are skipped or replaced by a default, so a partly wrong catalog still gives a
 * scene.
 */
#include "content/CharacterPreview.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/ContentCatalog.h"
#include "content/SceneCharacterPreview.h"
#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/libraries/SceneEmptySprite.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {
constexpr Color Backdrop = Color::Hex(0xf4eef8);
// The character's pixel canvas is 1:2; it stands in the middle of the 1080 x 1920 screen.
constexpr Vec2 StageSize{900, 1800};
// Also 1:2, so it has the screen's width and is 240 taller than the 1920 high screen: 120 above
// and below.
constexpr Vec2 BackgroundSize{1080, 2160};

const char* Area = "<<< Character Preview >>> ";

nlohmann::json ReadCatalog() {
    const std::string file = ResourceStore::Root() + "/catalog.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(std::string(Area) + "No content catalog at " + file + "; build the content first");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error comes back as a discarded value. The failures
    // in this function end in a null document, which Build tests for.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(std::string(Area) + "The content catalog " + file + " is not valid JSON");
        return {};
    }
    return doc;
}

// "Library:Sprite", as the catalog names single sprites.
SpritePtr SpriteByRef(const std::string& _ref) {
    // "UI/Fallback:empty" splits into library "UI/Fallback" and sprite "empty". The last colon
    // divides, so a library path may hold colons itself. A reference without a colon gives null
    // without a log line; a missing library or sprite is logged.
    const size_t colon = _ref.rfind(':');
    if (colon == std::string::npos) return nullptr;
    SpriteLibraryPtr lib = ResourceStore::Load<SpriteLibrary>(_ref.substr(0, colon));
    SpritePtr sprite = lib && lib->atlas ? lib->atlas->GetSprite(_ref.substr(colon + 1)) : nullptr;
    if (!sprite) Log::Warning(std::string(Area) + "No sprite " + _ref);
    return sprite;
}

std::vector<std::string> Names(const nlohmann::json& _o, const char* _key) {
    std::vector<std::string> out;
    auto it = _o.find(_key);
    // A missing key or a value that is not a list gives an empty list, and entries that are not
    // text are dropped. The catalog's own reader throws in the last two cases.
    if (it == _o.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

template <class T>
T Value(const nlohmann::json& _o, const char* _key, T _fallback) {
    // The type must match exactly or the fallback is used: the text "true" is no bool and 3.0 is
    // no int. T follows from the fallback, so callers with a literal text fallback name
    // std::string themselves.
    auto it = _o.find(_key);
    if (it == _o.end()) return _fallback;
    if constexpr (std::is_same_v<T, bool>)
        return it->is_boolean() ? it->get<bool>() : _fallback;
    else if constexpr (std::is_same_v<T, int>)
        return it->is_number_integer() ? it->get<int>() : _fallback;
    else
        return it->is_string() ? it->get<std::string>() : _fallback;
}

void Build(Scene&) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->Rect().Stretch();
    SceneObject* backdrop = SceneObject::Create("Backdrop", root);
    backdrop->Rect().Stretch();
    backdrop->AddComponent<Image>()->color = Backdrop;
    // The job's backdrop, sized to cover the screen when it is shown.
    SceneObject* bgObject = SceneObject::Create("Background", root);
    bgObject->Rect().Place({0.5f, 0.5f}, {0, 0}, BackgroundSize);
    auto* background = bgObject->AddComponent<Image>();
    background->takesTouches = false;

    auto* fallback = root->AddComponent<SceneEmptySprite>();
    fallback->emptySprite = SpriteByRef("UI/Fallback:empty");
    fallback->emptyHair = SpriteByRef("UI/Fallback:empty hair");

    auto* preview = root->AddComponent<SceneCharacterPreview>();
    preview->background = background;
    preview->random = root->AddComponent<ButtonRandom>();

    const nlohmann::json catalog = ReadCatalog();
    // The canvas, fallback sprites and preview component stay in the scene, without stage or
    // layers.
    if (catalog.is_null()) return;
    preview->levelCount = static_cast<int>(Names(catalog, "jobs").size());
    try {
        const ContentCatalog& checked = ContentCatalog::Current();
        // One entry per level, empty where there is no backdrop, so the index in the list is the
        // level number.
        for (int level = 0; level < checked.LevelCount(); ++level)
            preview->levelBackdrops.push_back(checked.LevelBackdrop(level));
    } catch (const CatalogError& _e) {
        Log::Warning(std::string(Area) + _e.what() + "; no workplace backdrops");
    }
    const nlohmann::json& setups = catalog.contains("layers") ? catalog["layers"] : nlohmann::json::object();

    SceneObject* stage = SceneObject::Create("Stage", root);
    stage->Rect().Place({0.5f, 0.5f}, {0, 0}, StageSize);

    // One object per layer in drawing order, every image on the same rectangle.
    std::map<std::string, LayerAtlas*> byName;
    for (const std::string& name : Names(catalog, "stack")) {
        const nlohmann::json setup = setups.contains(name) ? setups[name] : nlohmann::json::object();
        // A layer that covers both parts goes into both lists; other words are ignored here.
        for (const std::string& part : Names(setup, "covers")) {
            if (part == "top") preview->random->topGarments.push_back(name);
            if (part == "bottom") preview->random->bottomGarments.push_back(name);
        }
        const std::string type = Value<std::string>(setup, "type", "readOnly");
        SceneObject* o = SceneObject::Create(name, stage);
        o->Rect().Stretch();
        o->AddComponent<Image>()->takesTouches = false;
        LayerAtlas* layer = nullptr;
        // Every layer the player edits draws and rolls here like a full layer.
        if (type == "full" || type == "staticWithButton" || type == "composite") {
            auto* full = o->AddComponent<LayerAtlasFull>();
            full->soloThumbnailIndex = Value(setup, "soloThumbnailIndex", false);
            full->compositeCutoff = Value(setup, "compositeCutoff", full->compositeCutoff);
            // A composite layer is a full layer too but stays out of the randomized list.
            layer = full;
            if (type != "composite") preview->randomized.emplace_back(full);
        } else {
            if (type != "readOnly")
                Log::Warning(std::string(Area) + "Layer " + name + " has the unknown type " + type);
            layer = o->AddComponent<LayerAtlasReadOnly>();
        }
        layer->soloIndex = Value(setup, "soloIndex", false);
        layer->liteLibrary = Value(setup, "liteLibrary", false);
        layer->libraryLength = Value(setup, "libraryLength", 0);
        layer->levelLocked = Value(setup, "levelLocked", false);
        const std::string defaultRef = Value<std::string>(setup, "levelLockedDefaultSprite", "");
        if (!defaultRef.empty()) layer->levelLockedDefaultSprite = SpriteByRef(defaultRef);
        preview->layers.emplace_back(layer);
        byName[name] = layer;
    }

    auto find = [&](const std::string& _from, const std::string& _name) -> LayerAtlas* {
        auto it = byName.find(_name);
        if (it != byName.end()) return it->second;
        Log::Warning(std::string(Area) + "Layer " + _from + " refers to the missing layer " + _name);
        return nullptr;
    };
    // Runs once byName is complete. An unknown name is logged by find and left out of the lists.
    for (auto& [name, layer] : byName) {
        const nlohmann::json& setup = setups.contains(name) ? setups[name] : nlohmann::json::object();
        for (const std::string& n : Names(setup, "colorToIndexLinkedLayers"))
            if (LayerAtlas* l = find(name, n)) layer->colorToIndexLinkedLayers.emplace_back(l);
        for (const std::string& n : Names(setup, "colorToColorLinkedLayers"))
            if (LayerAtlas* l = find(name, n)) layer->colorToColorLinkedLayers.emplace_back(l);
        // Exclusive and composite links are set on LayerAtlasFull alone, so read-only layers are
        // finished at this point.
        auto* full = dynamic_cast<LayerAtlasFull*>(layer);
        if (!full) continue;
        for (const std::string& n : Names(setup, "exclusiveLayers"))
            if (LayerAtlas* l = find(name, n)) full->exclusiveLayers.emplace_back(l);
        const std::string composite = Value<std::string>(setup, "compositeLayer", "");
        if (!composite.empty()) full->compositeLayer = find(name, composite);
    }
}
}  // namespace

void RegisterCharacterPreviewScene() {
    // Registering again is skipped, so this may be called more than once.
    if (!SceneManager::IsRegistered(CharacterPreviewSceneName))
        SceneManager::Register(CharacterPreviewSceneName, Build);
}
