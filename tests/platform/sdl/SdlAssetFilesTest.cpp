/*
 * Writes a few real files to a temporary folder, points ResourceStore at it and loads them with
 * SDL's file functions put in as the store's reader. A text is loaded directly, a sprite library
 * asynchronously while frames run. The root and the reader are shared by the whole program, so
 * TearDown puts them back before the folder is deleted.
 */
#include "platform/sdl/SdlAssetFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/assets/Png.h"
#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

// The resource store reading through SDL, as it does on a phone from the files packed in the app.
class SdlAssetFilesTest : public TestWorld {
  protected:
    fs::path root;
    std::string previousRoot;

    void SetUp() override {
        TestWorld::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("sdl-asset-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Libraries/Hair");
        std::ofstream(root / "Hello.txt") << "Hello from the package";
        Picture atlas(16, 8);
        // Each byte is its index times 7, cut to 8 bits, so byte 7 is 49, which the test looks for
        // after the picture was saved and loaded.
        for (size_t i = 0; i < atlas.pixels.size(); ++i) atlas.pixels[i] = static_cast<uint8_t>(i * 7);
        ASSERT_TRUE(Png::Save(atlas, (root / "Libraries/Hair/Hair 1.png").string()));
        std::ofstream(root / "Libraries/Hair/Hair 1.json")
            << R"({"type":"sprite-library","image":"Hair 1.png","filenameFormat":"Hair !!",
                  "filenameWildcard":"!!","sprites":[{"name":"Hair 1","x":0,"y":0,"w":16,"h":8}]})";
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());
        // Counted, to see the store really reads through SDL (the worker thread too).
        const ResourceStore::AssetFiles sdl = SdlAssetFiles::Make();
        // The local sdl is copied in because it ends with SetUp. The fixture is held by pointer,
        // so TearDown must take this reader off before the fixture goes.
        ResourceStore::SetAssetFiles({sdl.exists, [this, sdl](const std::string& _file, std::string& _bytes) {
                                          ++reads;
                                          return sdl.read(_file, _bytes);
                                      }});
    }
    std::atomic<int> reads{0};
    void TearDown() override {
        ResourceStore::SetAssetFiles({});
        ResourceStore::SetRoot(previousRoot);
        TestWorld::TearDown();
        fs::remove_all(root);
    }
};

TEST_F(SdlAssetFilesTest, TextsPicturesAndLibrariesLoadThroughSdlAlsoOnTheWorker) {
    const TextAssetPtr text = ResourceStore::Load<TextAsset>("Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Hello from the package");
    EXPECT_FALSE(ResourceStore::Load<TextAsset>("Missing"));

    auto request = ResourceStore::LoadAsync<SpriteLibrary>("Libraries/Hair/Hair 1");
    // Gives up after ten frames, so a load that never ends fails the check below instead of
    // hanging.
    for (int i = 0; i < 10 && !request->isDone; ++i) Frames(1);
    ASSERT_TRUE(request->isDone);
    const SpriteLibraryPtr library = request->asset;
    ASSERT_TRUE(library && library->atlas);
    const SpritePtr sprite = library->atlas->GetSprite("Hair 1");
    ASSERT_TRUE(sprite && sprite->picture);
    EXPECT_EQ(sprite->picture->width, 16);
    EXPECT_EQ(sprite->picture->pixels[7], static_cast<uint8_t>(49));
    // The missing text adds nothing, as it never gets as far as a read.
    EXPECT_EQ(reads, 3) << "the text, the library and its picture";
}
}  // namespace
