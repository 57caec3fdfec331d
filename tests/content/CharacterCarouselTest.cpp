// The carousel's slots as the content builds them: one present layer per drawing layer of the
// catalog's stack, pickers left out, clothes only for finished characters.
#include <filesystem>
#include <fstream>

#include "content/CharacterCarousel.h"
#include "game/character/LayerAtlasPresent.h"
#include "platform/assets/ResourceStore.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
class CharacterCarouselTest : public TestWorld {
  protected:
    fs::path root;
    std::string previousRoot;

    void SetUp() override {
        TestWorld::SetUp();
        root = fs::temp_directory_path() /
               ("carousel-slots-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(root);
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());
        std::ofstream(root / "catalog.json") << R"({"stack": ["Hair Back", "Character", "Skin Tone", "Eyes",
            "Shoes", "Bluza", "Bluza Coat", "Hair"],
          "layers": {"Skin Tone": {"scene": "Features", "selector": true}, "Eyes": {"scene": "Features"},
            "Character": {"scene": "Features"}, "Shoes": {"scene": "Dressup"}, "Bluza": {"scene": "Dressup"},
            "Bluza Coat": {"scene": "Dressup", "type": "composite"}}})";
    }
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        fs::remove_all(root);
        TestWorld::TearDown();
    }
};

TEST_F(CharacterCarouselTest, SlotsDrawEveryLayerThatShowsInStackOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(CharacterCarousel::SlotLayerNames(false), (Names{"Hair Back", "Character", "Eyes", "Hair"}));
    EXPECT_EQ(CharacterCarousel::SlotLayerNames(true),
              (Names{"Hair Back", "Character", "Eyes", "Shoes", "Bluza", "Bluza Coat", "Hair"}));

    SceneObject* slot = SceneObject::Create("");
    CharacterCarousel::BuildSlot(*slot, "Slot Centre", true, 600);
    ASSERT_EQ(slot->ChildCount(), 2);
    SceneObject* layers = slot->Child(1);
    ASSERT_EQ(layers->ChildCount(), 7);
    EXPECT_EQ(layers->Child(5)->name, "Bluza Coat");
    for (const auto& child : layers->Children()) {
        auto* layer = child->GetComponent<LayerAtlasPresent>();
        ASSERT_TRUE(layer) << child->name;
        EXPECT_TRUE(layer->canvas) << child->name << " draws into its own image";
    }
}

TEST_F(CharacterCarouselTest, WithoutACatalogTheSlotsStayEmptyAndSaySo) {
    fs::remove(root / "catalog.json");
    EXPECT_TRUE(CharacterCarousel::SlotLayerNames(false).empty());
    EXPECT_TRUE(LogContains("No content catalog"));
}
}  // namespace
