/*
 * Builds the features, makeup and dress-up rooms from the real content and compares them with the
 * catalog that describes them. Some tests only load a room and inspect its objects, while others
 * use SetUpIn to dress a character in it until the loader reports that it is done. The catalog
 * parser is also given deliberately damaged copies, and the lists of files a room waits for are
 * compared with what its layers show. The current level, character and scene name are global
 * state, so each test sets the ones it depends on before it loads a room or asks for its reads.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/ContentCatalog.h"
#include "content/EditorScenes.h"
#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolPanelNew.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "support/TestWorld.h"

namespace {
// The first object (active or not) whose path ends with _path ("a/b/c" or "c").
SceneObject* FindObjectByPath(std::string_view _path) {
    // Visits an object before its children and stops at the first match. A partial path must begin
    // right after a slash, so "Icon" matches "Tab/Icon" but not "Tab/BigIcon".
    std::function<SceneObject*(SceneObject*)> visit = [&](SceneObject* o) -> SceneObject* {
        const std::string p = o->Path();
        if (p == _path ||
            (p.size() > _path.size() && p.compare(p.size() - _path.size(), _path.size(), _path) == 0 &&
             p[p.size() - _path.size() - 1] == '/'))
            return o;
        for (auto& c : o->Children())
            if (auto* f = visit(c.get())) return f;
        return nullptr;
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots())
            if (auto* f = visit(root.get())) return f;
    return nullptr;
}

// The editing scenes built from the real content, checked against the catalog they were built from.
class EditorScenesTest : public TestWorld {
  protected:
    std::string previousRoot;

    // The old root is saved before the assertion, so the teardown can restore it even when the
    // content is not there. A fatal failure here makes the test framework skip the test body.
    void SetUp() override {
        TestWorld::SetUp();
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        ASSERT_TRUE(std::filesystem::exists(std::string(DRESSUP_ASSET_DIR) + "/catalog.json"))
            << "no content in " << DRESSUP_ASSET_DIR << "; build the content first";
        RegisterEditorScenes();
    }
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        TestWorld::TearDown();
    }

    // Returns the raw text and not the parsed catalog, so a test can edit the JSON and parse it
    // again.
    static std::string CatalogText() {
        std::ifstream in(std::string(DRESSUP_ASSET_DIR) + "/catalog.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The expectation only records a failure and does not stop the caller, which still has to
    // check for null itself.
    SceneObject* Stack() {
        SceneObject* stack =
            FindObjectByPath("Canvas/Stage Area/Below Top Bar/Character Area/Zoom Frame/Zoom/Stack");
        EXPECT_NE(stack, nullptr);
        return stack;
    }

    // Opens room _name on _girl at _level and sets her up, as the loading screen does, to the end.
    LayerAtlasLoader* SetUpIn(const char* _name, std::shared_ptr<SaveCharacter> _girl, int _level) {
        // Character, level and scene name are set before the load because the room is built from
        // this state: the dress-up room, for one, reads only the current level's backdrop.
        GameData::CurrentCharacter = std::move(_girl);
        GameData::Level = _level;
        SceneData::sceneToLoad = _name;
        SceneManager::LoadScene(_name);
        Frames(1);
        auto* loader = FindFirst<LayerAtlasLoader>();
        // A null result means the room has no loader, and callers assert on it.
        if (!loader) return nullptr;
        loader->StartLoading();
        // Set-up is spread over frames, so this steps until the loader is done, at most 600 times.
        // Reaching the limit still returns the loader, which is why callers check Loaded as well.
        for (int i = 0; i < 600 && !LayerAtlasLoader::Loaded; ++i) Frames(1);
        return loader;
    }
};

// A cast also succeeds for classes derived from the one asked for. The read-only case therefore
// rules out static and present layers explicitly, or either could pass as plain read-only.
bool IsKind(const LayerAtlas* _layer, LayerKind _kind) {
    switch (_kind) {
        case LayerKind::Full:
            return dynamic_cast<const LayerAtlasFull*>(_layer);
        case LayerKind::StaticWithButton:
            return dynamic_cast<const LayerAtlasStaticWithButton*>(_layer);
        case LayerKind::ReadOnly:
            return dynamic_cast<const LayerAtlasReadOnly*>(_layer) &&
                   !dynamic_cast<const LayerAtlasStatic*>(_layer) &&
                   !dynamic_cast<const LayerAtlasPresent*>(_layer);
        case LayerKind::Present:
            return dynamic_cast<const LayerAtlasPresent*>(_layer);
        case LayerKind::Composite:
            return dynamic_cast<const LayerAtlasLiteDressup*>(_layer);
    }
    return false;
}

TEST_F(EditorScenesTest, EveryEditingSceneHoldsWhatTheCatalogSays) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    for (const char* name : {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup}) {
        SCOPED_TRACE(name);
        SceneData::sceneToLoad = name;
        SceneManager::LoadScene(name);
        Frames(1);
        EXPECT_FALSE(LogContains("Exception")) << "the scene did not build whole";
        const CatalogScene& facts = catalog.Scene(name);
        SceneObject* stack = Stack();
        ASSERT_NE(stack, nullptr);

        // Every layer, of its kind, in stack order.
        std::map<std::string, LayerAtlas*> layers;
        // Starts below zero so that the first layer, which may sit at index 0, passes the strictly
        // greater test. Gaps between positions are allowed; only the order counts.
        int lastPosition = -1;
        for (const std::string& n : catalog.stack) {
            SceneObject* o = stack->FindChild(n);
            auto entry = std::find_if(facts.layers.begin(), facts.layers.end(),
                                      [&](const CatalogSceneLayer& _e) { return _e.name == n; });
            // A layer in the catalog's stack need not belong to each room. When this room does not
            // list it, the object must be absent, and there is nothing more to compare.
            if (entry == facts.layers.end()) {
                EXPECT_EQ(o, nullptr) << n << " is not one of this scene's layers";
                continue;
            }
            ASSERT_NE(o, nullptr) << n;
            EXPECT_GT(o->IndexInParent(), lastPosition) << n << " is out of stack order";
            lastPosition = o->IndexInParent();
            LayerAtlas* layer = o->GetComponent<LayerAtlas>();
            ASSERT_NE(layer, nullptr) << n;
            EXPECT_TRUE(IsKind(layer, entry->kind)) << n << " should be " << LayerKindName(entry->kind);
            layers[n] = layer;
        }

        // Links, exclusive garments, composite layers and anchors lead to objects of this scene.
        auto inScene = [&](const Ref<LayerAtlas>& _ref, const std::string& _what) {
            ASSERT_TRUE(_ref) << _what;
            EXPECT_TRUE(_ref->Owner()->IsDescendantOf(stack)) << _what;
        };
        for (const auto& [n, layer] : layers) {
            const CatalogLayer& l = catalog.Layer(n);
            for (const auto& ref : layer->colorToIndexLinkedLayers) inScene(ref, n + " index link");
            for (const auto& ref : layer->colorToColorLinkedLayers) inScene(ref, n + " colour link");
            if (auto* full = dynamic_cast<LayerAtlasFull*>(layer)) {
                // The count is compared as well as the targets: a link that was dropped while
                // building would otherwise go unnoticed, since the loop sees only those that
                // exist.
                EXPECT_EQ(full->exclusiveLayers.size(), l.exclusive.size()) << n;
                for (const auto& ref : full->exclusiveLayers) inScene(ref, n + " exclusive");
                if (!l.compositeLayer.empty()) {
                    inScene(full->compositeLayer, n + " composite");
                    EXPECT_EQ(full->compositeCutoff, l.compositeCutoff) << n;
                }
                EXPECT_EQ(full->zoomID, l.zoom) << n;
                // Checked both ways: a layer with an anchor in the catalog must have a particle
                // position, and one without must have none.
                EXPECT_EQ(static_cast<bool>(full->particlesPosition1), !l.anchor.empty()) << n;
                if (!l.anchor.empty()) {
                    EXPECT_EQ(full->particlesPosition1->name, "Anchor " + l.anchor) << n;
                }
            }
            if (auto* withButton = dynamic_cast<LayerAtlasStaticWithButton*>(layer)) {
                EXPECT_TRUE(withButton->_thumbnails) << n;
                EXPECT_TRUE(withButton->particlesPosition) << n;
            }
        }
        // The index link from the eyes reaches the eyeliner where the eyeliner follows it, and the
        // present layers of the later scenes are driven by nothing.
        if (layers.count("Eyes") && layers.count("Eyeliner")) {
            // The expected count depends on the room. An editable eyeliner follows the eyes
            // through one index link, while a present eyeliner leaves the eyes with none.
            const bool follows = !dynamic_cast<LayerAtlasPresent*>(layers["Eyeliner"]);
            EXPECT_EQ(layers["Eyes"]->colorToIndexLinkedLayers.size(), follows ? 1u : 0u);
        }
        auto* random = FindFirst<ButtonRandom>();
        ASSERT_NE(random, nullptr);
        EXPECT_TRUE(random->randomParticlesPosition);

        auto* loader = FindFirst<LayerAtlasLoader>();
        ASSERT_NE(loader, nullptr);
        for (const auto& ref : loader->layers) EXPECT_TRUE(ref);
        // The dress-up room keeps its layers in one list per level and has a backdrop, while the
        // other two rooms have one flat row of tool tabs, so each branch checks a different
        // structure.
        if (name == std::string(SceneNames::Dressup)) {
            ASSERT_EQ(static_cast<int>(loader->levelLayers.size()), catalog.LevelCount());
            for (const LayerList& level : loader->levelLayers) {
                EXPECT_FALSE(level.layers.empty());
                for (const auto& ref : level.layers) {
                    ASSERT_TRUE(ref);
                    EXPECT_TRUE(ref->toolButtonOff && ref->toolButtonOn) << ref->Name();
                }
                for (const auto& ref : level.compositeLayers) EXPECT_TRUE(ref);
            }
            auto* background = FindFirst<SceneDressupBackground>();
            ASSERT_NE(background, nullptr);
            ASSERT_TRUE(background->backgrounds);
        } else {
            // One tool tab per layer edited with a tool, in set-up order, each with its picture and
            // as many items as the layer's thumbnails.
            std::vector<std::string> tools;
            // Follows the order of the room's own layer list, not the drawing stack, because the
            // tabs are compared with it position by position. Read-only, present and composite
            // layers take no tool and are left out.
            for (const CatalogSceneLayer& e : facts.layers)
                if (e.kind == LayerKind::Full || e.kind == LayerKind::StaticWithButton)
                    tools.push_back(e.name);
            // Fatal on purpose, since the loop below uses the same index for both lists.
            ASSERT_EQ(loader->buttons.size(), tools.size());
            for (size_t i = 0; i < tools.size(); ++i) {
                ASSERT_TRUE(loader->buttons[i]) << tools[i];
                SceneObject* tab = loader->buttons[i]->Owner();
                EXPECT_EQ(tab->name, tools[i]);
                Image* icon = tab->FindChild("Icon")->GetComponent<Image>();
                EXPECT_TRUE(icon->sprite) << tools[i];
                auto* panel = FindObjectByPath(tools[i] + " Panel")->GetComponent<ToolPanelNew>();
                ASSERT_NE(panel, nullptr) << tools[i];
                EXPECT_EQ(static_cast<int>(panel->items.size()), catalog.Layer(tools[i]).items) << tools[i];
            }
            // Present layers are shown in this room but edited elsewhere, so none of them may be
            // in the list that this room saves.
            auto* saver = FindFirst<LayerAtlasSaver>();
            for (const auto& ref : saver->layers) {
                ASSERT_TRUE(ref);
                EXPECT_FALSE(dynamic_cast<LayerAtlasPresent*>(ref.Get()))
                    << ref->Name() << " is not saved here";
            }
        }
    }
}

// Sets a character up in every editing scene, as the loading screen does, to the end.
TEST_F(EditorScenesTest, EveryEditingSceneSetsACharacterUp) {
    for (const char* name : {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup}) {
        SCOPED_TRACE(name);
        auto* loader = SetUpIn(name, std::make_shared<SaveCharacter>(), 1);
        ASSERT_NE(loader, nullptr);
        EXPECT_TRUE(LayerAtlasLoader::Loaded);
        EXPECT_FALSE(LogContains("No tool button")) << "every tool-taking layer got a tab";
        EXPECT_FALSE(LogContains("fewer tool buttons"));
        EXPECT_FALSE(LogContains("Exception"));
        // Each button reference must lead to an object that really carries the tool button
        // component, beyond merely being set.
        for (const auto& ref : loader->buttons) EXPECT_TRUE(ref->Owner()->GetComponent<ToolButtonNew>());
        if (name == std::string(SceneNames::Dressup)) {
            // Randomize's garment rule knows her tops and bottoms from what the catalog says they cover.
            auto* random = FindFirst<ButtonRandom>();
            // Turns a group into a set of names, so neither order nor repeats matter in the
            // comparison. Empty references are skipped.
            const auto names = [](const std::vector<Ref<LayerAtlas>>& _group) {
                std::set<std::string> out;
                for (const auto& ref : _group)
                    if (ref) out.insert(ref->Name());
                return out;
            };
            // "Rochie" is expected in both groups, because the dress covers the top and the bottom
            // at once.
            EXPECT_EQ(names(random->topGroup), (std::set<std::string>{"Bluza", "Rochie"}));
            EXPECT_EQ(names(random->botGroup), (std::set<std::string>{"Fusta", "Pantaloni", "Rochie"}));
            EXPECT_EQ(random->rochie ? random->rochie->Name() : "", "Rochie");
        }
        // Emptied after each room, so a message from one room cannot fail the log checks of the
        // next.
        logLines.clear();
    }
}

// One way to damage the catalog, with the error that has to come of it.
struct BadCatalog {
    // Short label that tells the cases apart in a failure report.
    const char* what;
    // Edits a private copy of the parsed catalog in place.
    std::function<void(nlohmann::json&)> change;
    // Text that must occur somewhere in the error. A part is enough, so the rest of the wording
    // may change.
    const char* message;
};

TEST_F(EditorScenesTest, AMistypedNameInTheCatalogNamesItself) {
    const nlohmann::json real = nlohmann::json::parse(CatalogText());
    const BadCatalog cases[] = {
        {"link", [](auto& c) { c["layers"]["Hair"]["colorToColorLinkedLayers"] = {"Hair Bak"}; },
         "layers.Hair.colorToColorLinkedLayers: names the unknown layer \"Hair Bak\""},
        {"exclusive", [](auto& c) { c["layers"]["Fusta"]["exclusiveLayers"] = {"Rochi"}; },
         "layers.Fusta.exclusiveLayers: names the unknown layer \"Rochi\""},
        {"scene layer",
         [](auto& c) {
             // Appends the array ["Blsh", "full"], the layer's name followed by its kind. The next
             // case relies on the same shape when it overwrites element 1 of the first entry.
             c["scenes"]["Makeup"]["layers"].push_back({"Blsh", "full"});
         },
         "scenes.Makeup.layers: names the unknown layer \"Blsh\""},
        {"kind", [](auto& c) { c["scenes"]["Makeup"]["layers"][0][1] = "presnt"; },
         "unknown layer kind \"presnt\""},
        {"anchor", [](auto& c) { c["layers"]["Shoes"]["anchor"] = "Toes"; },
         "layers.Shoes.anchor: names the unknown anchor \"Toes\""},
        {"cut-off", [](auto& c) { c["layers"]["Bluza"].erase("compositeCutoff"); },
         "layers.Bluza: a composite layer needs a compositeCutoff"},
        {"stack", [](auto& c) { c["stack"].erase(c["stack"].begin()); },
         "layers.Hair Back: the layer is not in the stack"},
        {"background", [](auto& c) { c["scenes"]["Dressup"]["levelBackgrounds"] = "Backgrounds/Lvl "; },
         "no backdrop \"Backgrounds/Lvl 0\""},
        {"tool picture", [](auto& c) { c["layers"]["Nose"]["toolButtonOn"] = "UI/Tool:Tool Nose On"; },
         "layers.Nose.toolButtonOn: names the missing sprite library"},
        {"covered part", [](auto& c) { c["layers"]["Fusta"]["covers"] = {"legs"}; },
         "layers.Fusta.covers: names the unknown part \"legs\""},
    };
    // The untouched catalog must parse first. Otherwise an error already in the content could be
    // mistaken for the one a case introduces.
    EXPECT_NO_THROW(ContentCatalog::Parse(real.dump(), "catalog.json"));
    for (const BadCatalog& c : cases) {
        // A fresh copy for each case keeps the damage from adding up, so the error can only come
        // from this one change.
        nlohmann::json doc = real;
        c.change(doc);
        try {
            ContentCatalog::Parse(doc.dump(), "catalog.json");
            // Reached only when parsing did not throw, which means the damaged catalog was taken
            // as good.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CatalogError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file name handed to the parser.
            EXPECT_EQ(std::string(e.what()).rfind("catalog.json: ", 0), 0u) << e.what();
        }
    }
}
}  // namespace

// A workplace picture is a few megabytes decoded: the dress-up scene reads only the one she dresses
// for, and it goes with the scene instead of staying for the process.
TEST_F(EditorScenesTest, TheDressupWorkplaceIsReadForItsLevelAndGoesWithTheScene) {
    GameData::Level = 2;
    SceneData::sceneToLoad = SceneNames::Dressup;
    SceneManager::LoadScene(SceneNames::Dressup);
    Frames(1);
    auto* background = FindFirst<SceneDressupBackground>();
    ASSERT_NE(background, nullptr);
    const std::vector<SpritePtr>& sprites = background->backgrounds->Sprites();
    // The list keeps a slot for each level even though one picture is read, so a level can be used
    // directly as an index. With level 2, slot 2 is filled and the others are null.
    ASSERT_EQ(static_cast<int>(sprites.size()), ContentCatalog::Current().LevelCount());
    for (size_t level = 0; level < sprites.size(); ++level)
        EXPECT_EQ(sprites[level] != nullptr, level == 2) << "level " << level;
    ASSERT_TRUE(background->image && background->image->sprite);
    EXPECT_EQ(background->image->sprite, sprites[2]);
    // A weak pointer watches the picture without owning it. A shared copy of the sprite or picture
    // held here would keep it loaded, and the check at the end would fail.
    std::weak_ptr<Picture> picture = sprites[2]->picture;

    SceneData::sceneToLoad = SceneNames::Features;
    SceneManager::LoadScene(SceneNames::Features);
    Frames(2);
    EXPECT_TRUE(picture.expired()) << "the workplace stayed after its scene went";
}

// In the browser a room is built once the libraries its reads name have arrived: the libraries her
// layers show once she is set up must all be among them, whatever she was saved with (a lite layer
// keeps its item in Index, a picker steers its links' libraries, a level-locked layer shows the level's).
TEST_F(EditorScenesTest, ARoomsReadsNameTheLibrariesItsLayersShow) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    for (const char* name : {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup}) {
        SCOPED_TRACE(name);
        auto girl = std::make_shared<SaveCharacter>();
        // Saves an entry for each layer in the catalog. A lite layer gets 1 and -1, as its item is
        // kept in the index alone, while the others get 1 and 2. Using values above zero means
        // that reads which assumed the first item of each layer would not be enough.
        for (const auto& [layer, facts] : catalog.layers)
            girl->Layers.push_back(facts.liteLibrary ? std::make_shared<SaveLayer>(layer, 1, -1)
                                                     : std::make_shared<SaveLayer>(layer, 1, 2));
        GameData::Level = 2;
        // The level is not an argument here: it is taken from the global state, so it has to be
        // set first.
        const std::vector<std::string> reads = RoomReads(name, {girl.get()});
        ASSERT_NE(SetUpIn(name, girl, 2), nullptr);
        ASSERT_TRUE(LayerAtlasLoader::Loaded);
        Frames(5);
        // Each read is the beginning of a file name, so a path counts as named when it starts with
        // one of them. The dot added to the path lets a read that ends in a dot match exactly:
        // "Hair 1." covers "Hair 1" but not "Hair 10".
        const auto named = [&](const std::string& _path) {
            return std::any_of(reads.begin(), reads.end(), [&](const std::string& _start) {
                return (_path + ".").compare(0, _start.size(), _start) == 0;
            });
        };
        int shown = 0;
        for (LayerAtlas* layer : FindAll<LayerAtlas>()) {
            // A layer that has shown no library has nothing to compare. The count afterwards makes
            // sure the loop did not skip them all and pass without checking anything.
            if (layer->lastPath.empty()) continue;
            ++shown;
            EXPECT_TRUE(named(layer->lastPath)) << layer->Name() << " shows " << layer->lastPath;
        }
        EXPECT_GT(shown, 0) << "no layer showed a library";
    }
}

// A room waits in the browser for what its first frames show: its own backdrop and the level's, not
// every level's workplace or the whole interface folder.
TEST_F(EditorScenesTest, ARoomWaitsForItsOwnBackdropsOnly) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    GameData::Level = 2;
    for (const char* name : {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup}) {
        SCOPED_TRACE(name);
        // No character is passed, so the list holds what the room itself needs at this level.
        const std::vector<std::string> reads = RoomReads(name, {});
        const std::set<std::string> named(reads.begin(), reads.end());
        for (const std::string& start : reads)
            EXPECT_NE(start.back(), '/') << "waits for the whole folder " << start;
        const CatalogScene& facts = catalog.Scene(name);
        EXPECT_TRUE(named.count(facts.background + "."));
        // Expects exactly one of the level backdrops, and only where the room has them: at level 2
        // the dress-up room names "Backgrounds/Level 2." and no other level. A room with no level
        // backdrops in the catalog must name none.
        for (int level = 0; level < catalog.LevelCount(); ++level)
            EXPECT_EQ(named.count("Backgrounds/Level " + std::to_string(level) + "."),
                      !facts.levelBackgrounds.empty() && level == 2 ? 1u : 0u)
                << "level " << level;
    }
}
