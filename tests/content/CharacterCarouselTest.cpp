// The carousel's slots as the content builds them: one present layer per drawing layer of the
// catalog's stack, pickers left out, clothes only for finished characters.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/CharacterCarousel.h"
#include "content/ContentCatalog.h"
#include "game/character/LayerAtlasPresent.h"
#include "support/TestWorld.h"

namespace {
class CharacterCarouselTest : public TestWorld {
  protected:
    // The catalog the content build keeps in the source tree.
    static ContentCatalog SourceCatalog() {
        const std::string file = std::string(DRESSUP_SOURCE_DIR) + "/assets/catalog.json";
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return ContentCatalog::Parse(text.str(), file);
    }
};

TEST_F(CharacterCarouselTest, SlotsDrawEveryLayerThatShowsInStackOrder) {
    const ContentCatalog catalog = SourceCatalog();
    const std::vector<std::string> base = CharacterCarousel::SlotLayerNames(catalog, false);
    const std::vector<std::string> finished = CharacterCarousel::SlotLayerNames(catalog, true);
    for (const std::string& name : finished) {
        EXPECT_FALSE(catalog.Layer(name).selector) << name << ": a picker draws nothing";
        const bool clothes = catalog.Layer(name).scene == "Dressup";
        EXPECT_EQ(std::count(base.begin(), base.end(), name), clothes ? 0 : 1) << name;
    }
    EXPECT_EQ(finished.size() + 4, catalog.stack.size()) << "every layer but the four pickers";
    // Back to front as the stack has them: the hair behind her first, the hair in front after her clothes.
    EXPECT_EQ(finished.front(), "Hair Back");
    auto at = [&](const std::string& _n) {
        return std::find(finished.begin(), finished.end(), _n) - finished.begin();
    };
    EXPECT_LT(at("Character"), at("Eyes"));
    EXPECT_LT(at("Bluza"), at("Bluza Coat"));
    EXPECT_LT(at("Rochie"), at("Hair"));

    SceneObject* slot = SceneObject::Create("");
    CharacterCarousel::BuildSlot(*slot, finished, "Slot Centre", 600);
    ASSERT_EQ(slot->ChildCount(), 2);
    SceneObject* layers = slot->Child(1);
    ASSERT_EQ(layers->ChildCount(), static_cast<int>(finished.size()));
    for (int i = 0; i < layers->ChildCount(); ++i) {
        SceneObject* child = layers->Child(i);
        EXPECT_EQ(child->name, finished[static_cast<size_t>(i)]);
        auto* layer = child->GetComponent<LayerAtlasPresent>();
        ASSERT_TRUE(layer) << child->name;
        EXPECT_TRUE(layer->canvas) << child->name << " draws into its own image";
    }
}
}  // namespace
