// Dropdowns: options and value (option 0 as a placeholder), the list opening on a tap and closing
// on a choice or a tap outside, option changes.
#include <cmath>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
class DropdownTest : public UiWorld {
  protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;

    // A 400 x 100 dropdown whose top edge is at y 1500; its list opens below it.
    void SetUp() override {
        UiWorld::SetUp();
        BuildScope scope;
        SceneObject* o = SceneObject::Create("month");
        o->Rect().Place({0, 0}, {100, 1400}, {400, 100}, {0, 0});
        o->AddComponent<Image>();
        SceneObject* c = SceneObject::Create("caption", o);
        c->Rect().Stretch();
        caption = c->AddComponent<Text>();
        caption->takesTouches = false;
        dropdown = o->AddComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->itemHeight = 100;
        dropdown->options = {"Month", "January", "February"};
        dropdown->onValueChanged.AddListener([this](int _v) { values.push_back(_v); });
    }
    // The open list's options, found by the names a play script uses.
    static std::vector<SceneObject*> ListItems() {
        std::vector<SceneObject*> out;
        while (SceneObject* o = FindObject("Option " + std::to_string(out.size()))) out.push_back(o);
        return out;
    }
    // Centre of option _i in the open list (first option just below the control).
    Vec2 Option(int _i) const { return {300, 1350 - 100.f * static_cast<float>(_i)}; }
};
}  // namespace

TEST_F(DropdownTest, OptionsValueAndCaption) {
    Frames(1);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->text, "Month");
    dropdown->SetValue(2);
    EXPECT_EQ(caption->text, "February");
    dropdown->SetValue(9);  // clamped to the last option: unchanged, no event
    EXPECT_EQ(caption->text, "February");
    EXPECT_EQ(values, (std::vector<int>{2}));

    dropdown->options.clear();
    dropdown->AddOptions({"Day", "1", "2", "3"});
    dropdown->SetValue(3);
    EXPECT_EQ(caption->text, "3");
    // Fewer options than the value: refreshing brings the value back in range.
    dropdown->options.resize(2);
    dropdown->RefreshShownValue();
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->text, "1");
}

TEST_F(DropdownTest, ListOpensOnATapAndClosesOnAChoice) {
    // Another interface drawn later must not cover the open list.
    SceneObject* cover = SceneObject::Create("cover");
    cover->Rect().Stretch();
    cover->AddComponent<Image>()->color = Color::Clear();
    cover->SetActive(false);
    Frames(1);
    Tap({300, 1450});
    EXPECT_TRUE(dropdown->IsExpanded());
    const auto items = ListItems();
    ASSERT_EQ(items.size(), 3u);
    ExpectRectNear(items[0]->Rect().WorldBounds(), {100, 1302, 400, 96});
    cover->SetActive(true);
    RunSeconds(0.5f);  // the list fades in
    Tap(Option(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->text, "February");
    EXPECT_EQ(values, (std::vector<int>{2}));
    Frames(1);
    EXPECT_EQ(FindObject("Dropdown List"), nullptr);

    // A tap outside the list closes it and changes nothing.
    cover->SetActive(false);
    Tap({300, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({900, 200});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(values.size(), 1u);

    // Not interactable: no list.
    dropdown->SetInteractable(false);
    Tap({300, 1450});
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, LongListScrollsToTheChosenOption) {
    dropdown->maxListHeight = 500;
    std::vector<std::string> extra;
    for (int i = 1; i <= 9; ++i) extra.push_back("Extra " + std::to_string(i));
    dropdown->AddOptions(extra);  // 12 options, 1200 high
    dropdown->SetValue(10);
    Frames(1);
    Tap({300, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    const auto items = ListItems();
    ASSERT_EQ(items.size(), 12u);
    // The content is moved up as far as it goes (700 hidden): option 10 is in the 500 high list.
    const Rect chosen = items[10]->Rect().WorldBounds();
    EXPECT_GE(chosen.y, 900 - 1e-3);
    EXPECT_LE(chosen.y + chosen.height, 1400 + 1e-3);
    Tap(chosen.Center());
    EXPECT_EQ(dropdown->Value(), 10);
    EXPECT_EQ(caption->text, "Extra 8");
}

TEST_F(DropdownTest, OpenListGoesWithItsControl) {
    Frames(1);
    Tap({300, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->Owner()->SetActive(false);  // hiding the control closes its list
    Frames(1);
    EXPECT_EQ(FindObject("Dropdown List"), nullptr);
    dropdown->Owner()->SetActive(true);
    Tap({300, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    SceneObject::Destroy(dropdown->Owner());
    Frames(1);
    EXPECT_EQ(FindObject("Dropdown List"), nullptr);
    // A list left open when everything is torn down (scene change) goes quietly too.
    SceneObject* other = SceneObject::Create("other");
    other->Rect().Place({0, 0}, {100, 100}, {400, 100}, {0, 0});
    other->AddComponent<Image>();
    auto* d = other->AddComponent<Dropdown>();
    d->options = {"a", "b"};
    Tap({300, 150});
    EXPECT_TRUE(d->IsExpanded());
}

TEST_F(DropdownTest, JumpButtonsMoveALongListByWholeStepsAndStopAtItsEnds) {
    dropdown->maxListHeight = 300;  // three rows in view
    std::vector<std::string> extra;
    for (int i = 1; i <= 27; ++i) extra.push_back("Extra " + std::to_string(i));
    dropdown->AddOptions(extra);  // 30 options, 3000 high, 2700 hidden
    dropdown->jumpStep = 10;
    dropdown->jumpDownLabel = "down";
    dropdown->jumpUpLabel = "up";
    Frames(1);
    Tap({300, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    SceneObject* down = FindObject("Jump Down");
    SceneObject* up = FindObject("Jump Up");
    ASSERT_TRUE(down && up);
    SceneObject* content = FindObject("Content");
    ASSERT_TRUE(content);
    const float expected[] = {1000, 2000, 2700, 2700};  // the last jump stops at the end
    for (float e : expected) {
        Tap(down->Rect().WorldBounds().Center());
        EXPECT_FLOAT_EQ(content->Rect().anchorOffset.y, e);
    }
    Tap(up->Rect().WorldBounds().Center());
    EXPECT_FLOAT_EQ(content->Rect().anchorOffset.y, 1700);
    EXPECT_TRUE(dropdown->IsExpanded()) << "a jump is no choice";
    // The option in view is one tap away.
    Tap(FindObject("Option 18")->Rect().WorldBounds().Center());
    EXPECT_EQ(dropdown->Value(), 18);

    // A short list needs no jumps.
    dropdown->options.resize(3);
    Tap({300, 1450});
    EXPECT_FALSE(FindObject("Jump Down"));
}

// Given the card it sits on, the open list and its jumps stay on the card: shortened to whole rows
// in the larger room, the jumps on the side of the list that has room, clear of the list.
TEST_F(DropdownTest, ListAndJumpsStayInsideTheirArea) {
    SceneObject* card = nullptr;
    {
        BuildScope scope;
        card = SceneObject::Create("card");
        card->Rect().Place({0, 0}, {50, 900}, {770, 700}, {0, 0});  // x 50..820, y 900..1600
    }
    dropdown->Owner()->Rect().Place({0, 0}, {400, 1400}, {400, 100}, {0, 0});  // x 400..800
    dropdown->listArea = card;
    dropdown->maxListHeight = 780;
    std::vector<std::string> extra;
    for (int i = 1; i <= 27; ++i) extra.push_back("Extra " + std::to_string(i));
    dropdown->AddOptions(extra);
    dropdown->jumpStep = 10;
    Frames(1);
    Tap({600, 1450});
    ASSERT_TRUE(dropdown->IsExpanded());
    const Rect area = card->Rect().WorldBounds();
    const auto inside = [&](const Rect& _r) {
        return _r.x >= area.x - 1e-3 && _r.y >= area.y - 1e-3 &&
               _r.x + _r.width <= area.x + area.width + 1e-3 &&
               _r.y + _r.height <= area.y + area.height + 1e-3;
    };
    const Rect list = FindObject("List")->Rect().WorldBounds();
    EXPECT_TRUE(inside(list)) << "the list left its card";
    EXPECT_FLOAT_EQ(list.y + list.height, 1400) << "the list does not hang from its control";
    EXPECT_FLOAT_EQ(std::fmod(list.height, 100.f), 0) << "a row is cut at the list's edge";
    for (const char* name : {"Jump Up", "Jump Down"}) {
        SceneObject* jump = FindObject(name);
        ASSERT_TRUE(jump) << name;
        const Rect j = jump->Rect().WorldBounds();
        EXPECT_TRUE(inside(j)) << name << " left the card";
        EXPECT_LE(j.x + j.width, list.x) << name << " lies over the list (no room on its right)";
        EXPECT_GE(j.height, 126.f) << name << " is smaller than a finger";
    }
}
