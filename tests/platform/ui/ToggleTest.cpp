// Toggles and toggle groups: the old toggle switches off first, allow-switch-off, "any toggle on",
// silent changes, membership changes.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
class ToggleTest : public UiWorld {
  protected:
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;  // "<name>:<on>|any=<AnyTogglesOn>"

    // Three 100 x 100 toggles side by side at y 0, in one group.
    void Build(bool _allowSwitchOff, int _initiallyOn = -1) {
        BuildScope scope;
        SceneObject* root = SceneObject::Create("group");
        root->Rect().Place({0, 0}, {0, 0}, {300, 100}, {0, 0});
        group = root->AddComponent<ToggleGroup>();
        group->allowSwitchOff = _allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            std::string name = "t";
            name += std::to_string(i);
            SceneObject* o = SceneObject::Create(name, root);
            o->Rect().Place({0, 0}, {100.f * static_cast<float>(i), 0}, {100, 100}, {0, 0});
            o->AddComponent<Image>();
            Toggle* t = o->AddComponent<Toggle>();
            t->group = group;
            t->isOn = i == _initiallyOn;
            t->onValueChanged.AddPersistentListener([this, name](bool _on) {
                std::string line = name;
                line += _on ? ":on" : ":off";
                line += group->AnyTogglesOn() ? "|any=1" : "|any=0";
                log.push_back(line);
            });
            toggles.push_back(t);
        }
    }
    Vec2 Centre(int _i) const { return {100.f * static_cast<float>(_i) + 50, 50}; }
};
}  // namespace

TEST_F(ToggleTest, SwitchingAnotherOnSwitchesTheOldOneOffFirst) {
    Build(false, 0);
    Frames(1);
    EXPECT_TRUE(toggles[0]->IsOn());
    Tap(Centre(2));
    // The old one's handler runs first, and by then the new one already reads as on.
    EXPECT_EQ(log, (std::vector<std::string>{"t0:off|any=1", "t2:on|any=1"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());

    // Without allow-switch-off, tapping the toggle that is on changes nothing and says nothing.
    log.clear();
    Tap(Centre(2));
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(log.empty());
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn());
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGo) {
    Build(true);
    Frames(1);
    EXPECT_FALSE(group->AnyTogglesOn());  // no toggle is forced on
    Tap(Centre(1));
    Tap(Centre(1));
    EXPECT_EQ(log, (std::vector<std::string>{"t1:on|any=1", "t1:off|any=0"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // A handler may switch its own toggle on again from inside the off event.
    log.clear();
    toggles[0]->SetIsOn(true);
    toggles[0]->onValueChanged.AddListener([&](bool _on) {
        if (!_on) toggles[0]->SetIsOn(true);
    });
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t0:on|any=1", "t0:off|any=0", "t0:on|any=1"}));
}

TEST_F(ToggleTest, GroupWithoutSwitchOffStartsWithOneOn) {
    Build(false);
    Frames(2);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleTest, SilentChangesInactiveTogglesAndMovingBetweenGroups) {
    Build(true, 1);
    Frames(1);
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(toggles[1]->IsOn());  // the group still keeps one on
    // A deactivated toggle leaves the group: it no longer counts as on.
    toggles[0]->Owner()->SetActive(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[0]->Owner()->SetActive(true);
    EXPECT_TRUE(group->AnyTogglesOn());

    // Leaving the group: its state no longer affects the others.
    toggles[0]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->Toggles().size(), 2u);
    // Joining while on switches the group's toggle off.
    log.clear();
    toggles[0]->SetGroup(group);
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t2:off|any=1"}));

    // Removing every run-time handler and switching off runs nothing; the check mark follows the state.
    SceneObject* mark = SceneObject::Create("mark", toggles[0]->Owner());
    toggles[0]->graphic = mark->AddComponent<Image>();
    toggles[0]->onValueChanged.RemoveAllPersistentListeners();
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    EXPECT_EQ(log.size(), 1u);
}
