// One item on its own: what it reports and when it asks the reset button to check.
// (Kept apart from the panel tests: the reset button still carries its own button stand-in.)
#include <utility>
#include <vector>

#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlas.h"
#include "game/editor/ToolItemFeatures.h"
#include "platform/core/Template.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TestWorld.h"

namespace {
class ProbeLayer : public LayerAtlas {};

ToolItemFeatures* BuildItem(SceneObject& _root) {
    auto* item = _root.AddComponent<ToolItemFeatures>();
    item->toggle.Reset(_root.AddComponent<Toggle>());
    item->icon.Reset(SceneObject::Create("Icon", &_root)->AddComponent<Image>());
    SceneObject* frame = SceneObject::Create("Frame", &_root);
    item->selectedImage.Reset(frame->AddComponent<Image>());
    frame->SetActive(false);  // hidden until selected, as the scenes build it
    return item;
}
}  // namespace

class ToolItemFeaturesTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        section = SceneObject::Create("Section");
        group = section->AddComponent<ToggleGroup>();
        group->allowSwitchOff = true;
        for (int i = 0; i < 3; ++i) {
            ToolItemFeatures* item = Template<ToolItemFeatures>(&BuildItem).Clone(section);
            item->Initialize(group, nullptr, nullptr, -1, i,
                             [this](int _v, bool _p) { calls.emplace_back(_v, _p); });
            items.push_back(item);
        }
    }
    // A reset button whose checks are counted through the default test of one registered layer.
    void AddResetButton() {
        auto* reset = SceneObject::Create("Reset")->AddComponent<ButtonReset>();
        auto* probe = SceneObject::Create("Probe")->AddComponent<ProbeLayer>();
        probe->IsDefaultValue = [this] {
            ++checks;
            return true;
        };
        reset->RegisterLayer(probe);
    }
    static void Tap(ToolItemFeatures* _item) { _item->toggle->SetIsOn(!_item->toggle->IsOn()); }

    SceneObject* section = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<ToolItemFeatures*> items;
    std::vector<std::pair<int, bool>> calls;
    int checks = 0;
};

TEST_F(ToolItemFeaturesTest, TappingAnotherItemLogsOnceAndChecksResetOnce) {
    AddResetButton();
    Tap(items[0]);
    EXPECT_EQ(checks, 1);
    calls.clear();

    Tap(items[2]);
    EXPECT_EQ(LogCount("Should NOT check here"), 1);
    EXPECT_EQ(checks, 2) << "only the item that took the selection checks";
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{-1, false}, {2, true}}));
    EXPECT_FALSE(items[0]->selectedImage->Enabled());
    EXPECT_TRUE(items[2]->selectedImage->Enabled());
    EXPECT_TRUE(items[2]->selectedImage->Owner()->ActiveSelf()) << "a frame on its own object shows with it";
    EXPECT_FALSE(items[0]->selectedImage->Owner()->ActiveSelf());

    Tap(items[2]);  // the section is now empty: that is checked
    EXPECT_EQ(LogCount("Should NOT check here"), 1);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(calls.back(), (std::pair<int, bool>{-1, false}));
}

TEST_F(ToolItemFeaturesTest, WorksWithoutResetButton) {
    Tap(items[1]);
    Tap(items[0]);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{1, true}, {-1, false}, {0, true}}));
}

TEST_F(ToolItemFeaturesTest, ResetDropsHandlersSwitchesOffAndHides) {
    Tap(items[1]);
    items[1]->particlesOverride = false;
    group->allowSwitchOff = false;  // even a group that keeps one item on lets it go
    items[1]->Reset();
    EXPECT_FALSE(items[1]->Selected());
    EXPECT_FALSE(items[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(items[1]->selectedImage->Enabled());
    EXPECT_TRUE(items[1]->particlesOverride);
    EXPECT_EQ(calls.size(), 1u) << "no handler runs on reset";
    EXPECT_EQ(items[1]->toggle->onValueChanged.ListenerCount(), 0);
}
