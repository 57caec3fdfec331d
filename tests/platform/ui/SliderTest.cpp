// Sliders: press and drag set the value at the touch, clamped; fill and handle follow; silent sets.
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {
class SliderTest : public UiWorld {
  protected:
    Slider* slider = nullptr;
    SceneObject* fill = nullptr;
    SceneObject* handle = nullptr;
    std::vector<float> values;

    // A 400 x 40 slider with its track from x 100 to 500.
    void SetUp() override {
        UiWorld::SetUp();
        BuildScope scope;
        SceneObject* o = SceneObject::Create("slider");
        o->Rect().Place({0, 0}, {100, 100}, {400, 40}, {0, 0});
        o->AddComponent<Image>();
        fill = SceneObject::Create("fill", o);
        fill->Rect().Stretch();
        fill->AddComponent<Image>()->takesTouches = false;
        handle = SceneObject::Create("handle", o);
        handle->Rect().Place({0, 0.5f}, {0, 0}, {40, 40});
        handle->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->value = 0.5f;
        slider->onValueChanged.AddListener([this](float _v) { values.push_back(_v); });
    }
};
}  // namespace

TEST_F(SliderTest, PressAndDragSetTheValueAtTheTouch) {
    Frames(1);
    EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, 0.5f);
    Touch1(TouchPhase::Began, {200, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // Small moves count at once: a slider has no drag threshold.
    Touch1(TouchPhase::Moved, {204, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 0.26f);
    Touch1(TouchPhase::Moved, {400, 160});  // leaving the bar sideways still slides
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Touch1(TouchPhase::Moved, {900, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Touch1(TouchPhase::Ended, {900, 120});
    Lift();
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.26f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, 1);
    EXPECT_FLOAT_EQ(handle->Rect().anchorMin.x, 1);
    EXPECT_NEAR(handle->Rect().WorldBounds().Center().x, 500, 1e-3);

    values.clear();
    slider->SetValueWithoutNotify(0.1f);
    slider->SetValue(7);  // clamped to the range
    EXPECT_EQ(values, (std::vector<float>{1}));
    EXPECT_FLOAT_EQ(handle->Rect().anchorMax.x, 1);
}

TEST_F(SliderTest, RangeWholeNumbersDirectionAndDisabled) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(0);
    Frames(1);
    Touch1(TouchPhase::Began, {230, 120});  // 0.325 of the track from the left: 6.75 from the right
    EXPECT_FLOAT_EQ(slider->Value(), 7);
    EXPECT_FLOAT_EQ(fill->Rect().anchorMin.x, 0.3f);
    Touch1(TouchPhase::Ended, {230, 120});
    Lift();
    slider->SetInteractable(false);
    Tap({480, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 7);
}
