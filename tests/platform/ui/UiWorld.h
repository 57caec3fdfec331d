#pragma once
// Test world for interface tests: a 1080 x 1920 screen (one pixel per reference unit), the event
// system installed, and touches put into Input the way the backend does.
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/FixedAdvanceFont.h"
#include "platform/ui/Font.h"
#include "platform/ui/PointerInput.h"
#include "support/TestWorld.h"

class UiWorld : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(1080, 1920);
        FontProvider::SetCurrent(nullptr);
        PointerInput::Reset();
        PointerInput::Install();
    }
    void TearDown() override {
        PointerInput::Reset();
        Screen::SetSize(1080, 1920);
        TestWorld::TearDown();
    }

    // One frame with one touch in the given phase.
    void Touch1(TouchPhase _phase, Vec2 _at, int _finger = 0) {
        ::Touch t;
        t.fingerId = _finger;
        t.position = _at;
        t.phase = _phase;
        Input::SetTouches({t});
        Frames(1);
    }
    void Lift() {
        Input::SetTouches({});
        Frames(1);
    }
    void Tap(Vec2 _at) {
        Touch1(TouchPhase::Began, _at);
        Touch1(TouchPhase::Ended, _at);
        Lift();
    }
    // Press at _from, move in _steps equal frames to _to, release there.
    void Drag(Vec2 _from, Vec2 _to, int _steps, bool _release = true) {
        Touch1(TouchPhase::Began, _from);
        for (int i = 1; i <= _steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(_steps);
            Touch1(TouchPhase::Moved, _from + (_to - _from) * k);
        }
        if (_release) {
            Touch1(TouchPhase::Ended, _to);
            Lift();
        }
    }
};

inline void ExpectRectNear(Rect _a, Rect _b, float _tol = 1e-3f) {
    EXPECT_NEAR(_a.x, _b.x, _tol);
    EXPECT_NEAR(_a.y, _b.y, _tol);
    EXPECT_NEAR(_a.width, _b.width, _tol);
    EXPECT_NEAR(_a.height, _b.height, _tol);
}
