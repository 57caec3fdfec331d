// Press feedback: a held control shrinks and grows back from wherever it stands when let go.
#include <functional>

#include "game/effects/ButtonShrinkOnClick.h"
#include "game/effects/ToggleShrinkOnClick.h"
#include "support/TestWorld.h"

namespace {
template <class Shrink>
void HoldAndLetGo(const std::function<void(int)>& _frames) {
    SceneObject* o = nullptr;
    Shrink* s = nullptr;
    {
        BuildScope scope;
        o = SceneObject::Create("Control");
        s = o->AddComponent<Shrink>();
    }
    const PointerEvent touch;
    s->OnPointerDown(touch);
    _frames(12);  // 0.2 s: well past the 0.1 s shrink
    EXPECT_NEAR(o->Rect().localScale.x, 0.9f, 1e-4f);
    EXPECT_NEAR(o->Rect().localScale.z, 0.9f, 1e-4f);
    s->OnPointerUp(touch);
    _frames(12);
    EXPECT_NEAR(o->Rect().localScale.x, 1.f, 1e-4f);

    // Let go halfway through the shrink: it stops there and returns to 1 over the full 0.1 s.
    s->OnPointerDown(touch);
    _frames(3);
    const float reached = o->Rect().localScale.x;
    EXPECT_LT(reached, 0.99f);
    EXPECT_GT(reached, 0.9f);
    s->OnPointerUp(touch);
    _frames(1);
    EXPECT_GE(o->Rect().localScale.x, reached) << "no jump down to 0.9 first";
    EXPECT_LT(o->Rect().localScale.x, 1.f);
    _frames(3);
    EXPECT_LT(o->Rect().localScale.x, 1.f) << "still on its way after 4 of 6 frames";
    _frames(3);
    EXPECT_NEAR(o->Rect().localScale.x, 1.f, 1e-4f);

    // Hidden while held, it comes back at its normal size.
    s->OnPointerDown(touch);
    _frames(12);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_NEAR(o->Rect().localScale.x, 1.f, 1e-4f);
    _frames(12);
    EXPECT_NEAR(o->Rect().localScale.x, 1.f, 1e-4f);
}
}  // namespace

class ShrinkOnClickTest : public TestWorld {};

TEST_F(ShrinkOnClickTest, ButtonShrinksWhileHeld) {
    HoldAndLetGo<ButtonShrinkOnClick>([this](int _n) { Frames(_n); });
}

TEST_F(ShrinkOnClickTest, ToggleShrinksWhileHeld) {
    HoldAndLetGo<ToggleShrinkOnClick>([this](int _n) { Frames(_n); });
}
