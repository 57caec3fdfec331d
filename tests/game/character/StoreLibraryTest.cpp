// Libraries read from real files through the resource store (the default library source).
#include <filesystem>
#include <fstream>

#include "game/cache/Cache.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Writes a small picture, a library file naming two sprites in it and a plain text file into a
// temporary folder, then points the resource store's root there, so the layers under test read
// their libraries from real files. The root is static state: SetUp keeps the former value and
// TearDown puts it back before the folder is deleted.
class StoreLibraryTest : public TestWorld {
  protected:
    TempFolder temp;  // its own, so runs side by side do not share files
    fs::path root;
    std::string previousRoot;

    void SetUp() override {
        TestWorld::SetUp();
        root = temp.Path();
        fs::create_directories(root / "Libraries/Eyes");
        Picture picture(4, 2);
        ASSERT_TRUE(Png::Save(picture, (root / "Libraries/Eyes/Eyes 1.png").string()));
        // The two 2 by 2 sprites lie side by side in the 4 by 2 picture. The test expects colour 0
        // to show "Eyes 1", so the sprite number is the colour plus one.
        std::ofstream(root / "Libraries/Eyes/Eyes 1.json")
            << R"({"type":"sprite-library","image":"Eyes 1.png","filenameFormat":"Eyes !!","filenameWildcard":"!!",)"
            << R"("sprites":[{"name":"Eyes 0","x":0,"y":0,"w":2,"h":2},{"name":"Eyes 1","x":2,"y":0,"w":2,"h":2}]})";
        std::ofstream(root / "Libraries/Eyes/Eyes 2.txt") << "a text asset, not a library";
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());
    }
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        // Keeps whatever was cached during this test out of the next one.
        Cache::ResetForTests();
        TestWorld::TearDown();
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the teardown.
        fs::remove_all(root, ec);
    }
    LayerAtlasReadOnly* MakeEyes() {
        BuildScope scope;
        SceneObject* o = SceneObject::Create("Eyes");
        o->AddComponent<Image>();
        return o->AddComponent<LayerAtlasReadOnly>();
    }
};
}  // namespace

TEST_F(StoreLibraryTest, LayersLoadLibraryFilesNowAndOverFrames) {
    LayerAtlasReadOnly* layer = MakeEyes();
    layer->Initialize(0, 0);
    ASSERT_NE(layer->library, nullptr);
    EXPECT_EQ(layer->library->Length(), 2);
    ASSERT_NE(layer->CurrentSprite(), nullptr);
    EXPECT_EQ(layer->CurrentSprite()->name, "Eyes 1");

    LayerAtlasReadOnly* other = MakeEyes();
    other->Index = 0;
    RoutineHandle h = other->StartRoutine(other->SlicedLoadLibrary());
    EXPECT_TRUE(h.IsRunning()) << "an asynchronous load finishes on a later frame";
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    ASSERT_NE(other->library, nullptr);
    EXPECT_EQ(other->library->Length(), 2);

    // A text asset where a library is asked for, and a path with nothing: no library, no crash.
    layer->SetIndex(1);
    // Index 0 loaded "Eyes 1", so index 1 asks for "Eyes 2", which exists here only as text.
    EXPECT_EQ(layer->library, nullptr);
    layer->SetIndex(5);
    EXPECT_EQ(layer->library, nullptr);
}
