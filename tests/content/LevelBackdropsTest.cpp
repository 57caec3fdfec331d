// Each level's workplace backdrop is named once, in the content catalog: the dress-up room, the photo
// studio and the character preview all show the ones it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/CharacterPreview.h"
#include "content/ContentCatalog.h"
#include "content/EditorScenes.h"
#include "content/PhotoScenes.h"
#include "content/SceneCharacterPreview.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// The real content, but with the workplaces moved to "Workplaces/Level N" and the catalog saying so;
// nothing is left at the old place.
class LevelBackdropsTest : public TestWorld {
  protected:
    TempFolder temp;
    fs::path root;
    std::string previousRoot;

    // Builds a stand-alone content folder out of links, so nothing large is copied. The catalog is
    // written as a new file, not linked, because it is changed, and writing through a link would
    // alter the real content.
    void SetUp() override {
        TestWorld::SetUp();
        const fs::path real = DRESSUP_ASSET_DIR;
        ASSERT_TRUE(fs::exists(real / "catalog.json"))
            << "no content in " << real << "; build the content first";
        root = temp.Path();
        // Starts from an empty folder, since creating a link fails if the name is already taken.
        fs::remove_all(root);
        fs::create_directories(root / "Backgrounds");
        fs::create_directories(root / "Workplaces");
        for (const auto& entry : fs::directory_iterator(real)) {
            const std::string name = entry.path().filename().string();
            // These two are rebuilt below; the rest of the content is linked unchanged.
            if (name != "catalog.json" && name != "Backgrounds")
                fs::create_directory_symlink(entry.path(), root / name);
        }
        for (const auto& entry : fs::directory_iterator(real / "Backgrounds")) {
            const std::string name = entry.path().filename().string();
            // Backdrops whose names begin with "Level " go to the new folder and the others stay
            // in the old one, so a room that still used a fixed path would find no picture.
            const bool level = name.rfind("Level ", 0) == 0;
            fs::create_symlink(entry.path(), root / (level ? "Workplaces" : "Backgrounds") / name);
        }
        std::ifstream in(real / "catalog.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json catalog = nlohmann::json::parse(text.str());
        catalog["scenes"][SceneNames::Dressup]["levelBackgrounds"] = "Workplaces/Level ";
        for (auto& library : catalog["libraries"]) {
            std::string path = library["path"];
            // Drops the 12 characters of "Backgrounds/" and keeps the remainder:
            // "Backgrounds/Level 2" becomes "Workplaces/Level 2". The libraries have to move
            // together with the prefix set above, or the catalog would name backdrops that it does
            // not list.
            if (path.rfind("Backgrounds/Level ", 0) == 0) library["path"] = "Workplaces/" + path.substr(12);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the root is switched to it.
        std::ofstream(root / "catalog.json") << catalog.dump();
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());
        // The same character is in the list and is the current one, and her level equals the
        // global level, so both the dress-up room and the studio are expected to show backdrop 2.
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        auto girl = std::make_shared<SaveCharacter>();
        girl->Name = "Ada";
        girl->Level = 2;
        GameData::CharacterList->FullCharacters.push_back(girl);
        GameData::CurrentCharacter = girl;
        GameData::Level = 2;
    }
    // The static pointers are cleared so that no character outlives the test. Deleting the folder
    // removes the links themselves and does not follow them, which leaves the real content alone.
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        GameData::CharacterList.reset();
        GameData::CurrentCharacter.reset();
        TestWorld::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};
}  // namespace

TEST_F(LevelBackdropsTest, EveryRoomShowsTheWorkplacesTheCatalogNames) {
    const ContentCatalog& catalog = ContentCatalog::Current();
    // Level 2 is used as an index throughout the test, so there must be at least three levels.
    ASSERT_GT(catalog.LevelCount(), 2);
    EXPECT_EQ(catalog.LevelBackdrop(2), "Workplaces/Level 2");
    // The level count is one past the last valid level. Both ends of the range must give an empty
    // name, not an error.
    EXPECT_EQ(catalog.LevelBackdrop(catalog.LevelCount()), "") << "a level not there";
    EXPECT_EQ(catalog.LevelBackdrop(-1), "");

    RegisterEditorScenes();
    RegisterPhotoRoomScene();
    RegisterCharacterPreviewScene();
    struct Room {
        const char* scene;
        bool everyLevel;  // the studio holds every girl's workplace, the dress-up room only hers
    };
    for (const Room room : {Room{SceneNames::Dressup, false}, Room{SceneNames::PhotoRoom, true}}) {
        SceneData::sceneToLoad = room.scene;
        SceneManager::LoadScene(room.scene);
        Frames(1);
        auto* background = FindFirst<SceneDressupBackground>();
        ASSERT_NE(background, nullptr) << room.scene;
        const std::vector<SpritePtr>& sprites = background->backgrounds->Sprites();
        ASSERT_EQ(static_cast<int>(sprites.size()), catalog.LevelCount()) << room.scene;
        // For the dress-up room only slot 2 may be filled, while the studio must have a picture in
        // each slot.
        for (size_t level = 0; level < sprites.size(); ++level)
            EXPECT_EQ(sprites[level] != nullptr, room.everyLevel || level == 2)
                << room.scene << ", level " << level;
        ASSERT_TRUE(background->image && background->image->sprite) << room.scene;
        EXPECT_EQ(background->image->sprite, sprites[2]) << room.scene << ": her workplace behind her";
    }

    SceneManager::LoadScene(CharacterPreviewSceneName);
    Frames(2);
    auto* preview = FindFirst<SceneCharacterPreview>();
    ASSERT_NE(preview, nullptr);
    // Asks only that some picture is there, not which level it belongs to. With the old folder
    // emptied of level backdrops, it can be found only through the catalog's new path.
    EXPECT_NE(preview->background->sprite, nullptr) << "the preview's job shows her workplace";
}
