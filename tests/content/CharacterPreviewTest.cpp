/*
 * Runs the character preview scene on a small catalog written to a temporary folder, with layer
 * libraries registered in memory in place of content on disk. The fixture points the resource root
 * at that folder, so what a test writes there before opening the scene decides what the scene
 * finds. The first test writes a whole catalog and follows the links between layers through the
 * opening roll and six taps. The second opens the scene with no catalog and then with a broken
 * one, and looks for the messages in the log.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "content/CharacterPreview.h"
#include "content/SceneCharacterPreview.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlasFull.h"
#include "game/state/GameData.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Input.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// A catalog of a few layers, in the content's format, and in-memory libraries behind it.
class CharacterPreviewTest : public TestWorld {
  protected:
    TempFolder temp;  // its own, so runs side by side do not share files
    fs::path root;
    std::string previousRoot;
    FixtureLibraries libs;

    // The root is redirected before any scene is opened, and the old one is kept because it is
    // global state that other tests in the process share.
    void SetUp() override {
        TestWorld::SetUp();
        root = temp.Path();
        fs::create_directories(root);
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());
        RegisterCharacterPreviewScene();
    }
    // Puts the shared root back before the folder goes. The error code overload keeps a failed
    // delete from throwing out of the teardown.
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        TestWorld::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void WriteCatalog(const std::string& _text) { std::ofstream(root / "catalog.json") << _text; }
    // Returns null when the scene holds no preview component, so callers assert on the result
    // before using it.
    SceneCharacterPreview* Open() {
        SceneManager::LoadScene(CharacterPreviewSceneName);
        Frames(2);
        return FindFirst<SceneCharacterPreview>();
    }
    // The finger is down for one frame and gone for the next. Without the empty second frame, the
    // following call would show the same finger still down instead of a new tap.
    void Tap() {
        Input::SetTouches({Touch{0, {100, 100}, {0, 0}, TouchPhase::Began}});
        Frames(1);
        Input::SetTouches({});
        Frames(1);
    }
};

const char* Catalog = R"({
  "jobs": ["Doctor", "Chef"],
  "stack": ["Hair Back", "Skin Tone", "Character", "Rochie", "Hair"],
  "layers": {
    "Skin Tone": {"type": "full", "soloIndex": true, "colorToIndexLinkedLayers": ["Character", "Ghost"]},
    "Character": {"type": "readOnly"},
    "Hair": {"type": "full", "colorToColorLinkedLayers": ["Hair Back"]},
    "Hair Back": {"type": "readOnly"},
    "Rochie": {"type": "full", "levelLocked": true}
  }
})";
}  // namespace

TEST_F(CharacterPreviewTest, BuildsTheStackFromTheCatalogAndRerollsOnATap) {
    WriteCatalog(Catalog);
    libs.Add("Libraries/Skin Tone/Skin Tone", FixtureLibraries::Range(0, 4));
    // The figure needs one library per skin colour, because the colour picked becomes its index:
    // skin colour 3 shows "Character 3".
    for (int i = 0; i <= 4; ++i) libs.Add("Libraries/Character/Character " + std::to_string(i), {0, 1});
    libs.Add("Libraries/Hair/Hair 0", FixtureLibraries::Range(0, 9));
    libs.Add("Libraries/Hair Back/Hair Back 0", FixtureLibraries::Range(0, 9));
    libs.Add("Libraries/Rochie/Rochie 1", FixtureLibraries::Range(0, 5));
    libs.Add("Libraries/Rochie/Rochie 2", FixtureLibraries::Range(0, 5));

    SceneCharacterPreview* preview = Open();
    ASSERT_NE(preview, nullptr);
    SceneObject* stage = FindObject("Stage");
    ASSERT_NE(stage, nullptr);
    std::vector<std::string> order;
    for (auto& child : stage->Children()) order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Hair Back", "Skin Tone", "Character", "Rochie", "Hair"}))
        << "drawing order is the catalog's stack";
    EXPECT_EQ(preview->randomized.size(), 3u) << "only the editable (full) layers are randomized";
    EXPECT_TRUE(LogContains("missing layer Ghost"));
    EXPECT_EQ(preview->Rolls(), 1);

    auto* skin = dynamic_cast<LayerAtlasFull*>(FindObject("Skin Tone")->GetComponent<LayerAtlas>());
    auto* character = FindObject("Character")->GetComponent<LayerAtlas>();
    auto* hair = FindObject("Hair")->GetComponent<LayerAtlas>();
    auto* hairBack = FindObject("Hair Back")->GetComponent<LayerAtlas>();
    auto* dress = FindObject("Rochie")->GetComponent<LayerAtlas>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(character->Index, skin->Color) << "the skin picker drives the figure";
    EXPECT_EQ(hairBack->Color, hair->Color) << "the back hair follows the hair";
    EXPECT_GE(hair->Color, 0);
    EXPECT_EQ(dress->Index, GameData::Level);
    EXPECT_GE(dress->Color, 0) << "no top or bottom layer: the dress is always worn";

    // Holds the opening colour and one after each tap, seven in all. Rolls may repeat a colour, so
    // the check below asks for two different values among them, not for a change on each tap.
    std::vector<int> seen{hair->Color};
    for (int i = 0; i < 6; ++i) {
        Tap();
        seen.push_back(hair->Color);
        EXPECT_EQ(hairBack->Color, hair->Color);
        EXPECT_EQ(dress->Index, GameData::Level);
    }
    // One roll on opening plus six taps.
    EXPECT_EQ(preview->Rolls(), 7) << "one roll per tap";
    EXPECT_GT(std::set<int>(seen.begin(), seen.end()).size(), 1u) << "taps give new hair";
}

TEST_F(CharacterPreviewTest, MissingOrDamagedCatalogLeavesAnEmptySceneWithAMessage) {
    SceneCharacterPreview* preview = Open();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(LogContains("No content catalog"));
    // With no stage built, a tap must still be harmless and must not bring one up.
    Tap();
    EXPECT_EQ(FindObject("Stage"), nullptr);

    WriteCatalog("{ not json");
    SceneManager::LoadScene(CharacterPreviewSceneName);
    Frames(2);
    EXPECT_TRUE(LogContains("is not valid JSON"));
}
