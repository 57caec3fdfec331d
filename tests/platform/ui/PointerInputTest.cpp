// Touches through pointer input: clicks, order of listeners, topmost capture, drags that take
// over a press, disabled controls, selection.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIEvent.h"

namespace {
class PointerInputTest : public UiWorld {
  protected:
    // A 200 x 100 button with its bottom-left corner at _at.
    Button* MakeButton(const std::string& _name, Vec2 _at, SceneObject* _parent = nullptr) {
        SceneObject* o = SceneObject::Create(_name, _parent);
        o->Rect().Place({0, 0}, _at, {200, 100}, {0, 0});
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
};

// Records press and release on its object, as game components do.
struct PressProbe : Component, PointerDownHandler, PointerUpHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back("up"); }
};
}  // namespace

TEST_F(PointerInputTest, SceneDataListenersRunBeforeRunTimeListeners) {
    std::vector<std::string> order;
    UIEvent<int> e;
    e.AddListener([&](int _v) { order.push_back("code1:" + std::to_string(_v)); });
    e.AddPersistentListener([&](int) { order.push_back("scene1"); });
    e.AddListener([&](int) { throw std::runtime_error("boom"); });
    e.AddListener([&](int) { order.push_back("code3"); });
    e.AddPersistentListener([&](int) { order.push_back("scene2"); });
    e.Invoke(7);
    EXPECT_EQ(order, (std::vector<std::string>{"scene1", "scene2", "code1:7", "code3"}));
    EXPECT_TRUE(LogContains("boom"));

    // Removing all listeners keeps the scene-data ones; a listener added while invoking waits.
    order.clear();
    e.RemoveAllListeners();
    e.AddListener([&](int) {
        order.push_back("late");
        e.AddListener([&](int) { order.push_back("added inside"); });
    });
    e.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"scene1", "scene2", "late"}));
}

TEST_F(PointerInputTest, PressAndReleaseOnAButtonClicks) {
    Button* b = MakeButton("ok", {100, 100});
    std::vector<std::string> order;
    b->onClick.AddListener([&] { order.push_back("code"); });
    b->onClick.AddPersistentListener([&] { order.push_back("scene"); });
    Frames(1);

    Touch1(TouchPhase::Began, {150, 150});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->targetGraphic->stateTint, b->pressedColor);
    EXPECT_TRUE(order.empty());
    Touch1(TouchPhase::Stationary, {150, 150});
    Touch1(TouchPhase::Ended, {155, 148});
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "code"}));
    EXPECT_FALSE(b->IsPressed());
    Lift();

    // Released outside: no click. Pressed outside and released on it: no click either.
    order.clear();
    Touch1(TouchPhase::Began, {150, 150});
    Touch1(TouchPhase::Ended, {500, 500});
    Lift();
    Touch1(TouchPhase::Began, {500, 500});
    Touch1(TouchPhase::Ended, {150, 150});
    Lift();
    EXPECT_TRUE(order.empty());
}

TEST_F(PointerInputTest, TopmostCaptureWinsAndPassThroughGoesBelow) {
    Button* under = MakeButton("under", {100, 100});
    Button* over = MakeButton("over", {150, 100});  // drawn later: on top where they overlap
    int underClicks = 0, overClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    over->onClick.AddListener([&] { ++overClicks; });
    Tap({200, 150});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // Touch capture off on the top image: the touch reaches the button below.
    over->targetGraphic->takesTouches = false;
    Tap({200, 150});
    EXPECT_EQ(underClicks, 1);
    // A child's label without touch capture does not steal the click from its button.
    over->targetGraphic->takesTouches = true;
    SceneObject* label = SceneObject::Create("label", over->Owner());
    label->Rect().Stretch();
    label->AddComponent<Image>();
    Tap({300, 150});
    EXPECT_EQ(overClicks, 2);
    // A canvas group that does not block touches lets them through its whole subtree.
    over->Owner()->AddComponent<ControlGroup>()->catchesTouches = false;
    Tap({200, 150});
    EXPECT_EQ(underClicks, 2);
    EXPECT_EQ(overClicks, 2);
}

TEST_F(PointerInputTest, DisabledButtonShowsItAndIgnoresTouchesButInvokeStillRuns) {
    Button* b = MakeButton("b", {100, 100});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    EXPECT_EQ(b->targetGraphic->stateTint, b->disabledColor);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    b->Invoke();
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(true);
    EXPECT_EQ(b->targetGraphic->stateTint, b->normalColor);
    // A canvas group above that is not interactable disables it too, and the tint follows next frame.
    b->Owner()->AddComponent<ControlGroup>()->interactable = false;
    EXPECT_FALSE(b->IsInteractable());
    Frames(1);
    EXPECT_EQ(b->targetGraphic->stateTint, b->disabledColor);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // Nor does a switched-off canvas let it be used.
    b->Owner()->GetComponent<ControlGroup>()->interactable = true;
    auto* canvas = b->Owner()->AddComponent<Canvas>();
    canvas->SetEnabled(false);
    EXPECT_FALSE(b->IsInteractable());
    Tap({150, 150});
    canvas->SetEnabled(true);
    EXPECT_TRUE(b->IsInteractable());
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerInputTest, DragBeyondTheThresholdTurnsIntoAScrollAndCancelsTheClick) {
    // A vertical scroll view holding a button.
    SceneObject* view = SceneObject::Create("view");
    view->Rect().Place({0, 0}, {0, 0}, {400, 400}, {0, 0});
    view->AddComponent<Image>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = SceneObject::Create("content", view);
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().extraSize = {0, 1200};
    scroll->content = content;
    Button* b = MakeButton("item", {0, 0}, content);
    b->Owner()->Rect().anchorMin = b->Owner()->Rect().anchorMax = {0, 1};
    b->Owner()->Rect().pivot = {0, 1};  // item at the content's top-left: screen (0..200, 300..400)
    std::vector<std::string> log;
    auto* probe = b->Owner()->AddComponent<PressProbe>();
    probe->log = &log;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    // A wobble under the threshold still clicks.
    Touch1(TouchPhase::Began, {100, 350});
    Touch1(TouchPhase::Moved, {104, 356});
    Touch1(TouchPhase::Ended, {104, 356});
    Lift();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content->Rect().anchorOffset.y, 0);

    // Moving 100 px up: the press lets go, the content follows the finger, no click.
    log.clear();
    Drag({100, 320}, {100, 420}, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->Rect().anchorOffset.y, 99.9f);
}

TEST_F(PointerInputTest, PressAndReleaseReachComponentsAndSelectionFollowsTouches) {
    Button* a = MakeButton("a", {0, 0});
    Button* b = MakeButton("b", {300, 0});
    std::vector<std::string> log;
    auto* probe = a->Owner()->AddComponent<PressProbe>();
    probe->log = &log;
    Touch1(TouchPhase::Began, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    EXPECT_EQ(PointerInput::Selected(), a);
    Touch1(TouchPhase::Canceled, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    Lift();
    Tap({350, 50});
    EXPECT_EQ(PointerInput::Selected(), b);
    Tap({800, 800});  // nothing there: the selection clears
    EXPECT_EQ(PointerInput::Selected(), nullptr);

    // A finger that vanishes without ending lets go, without a click.
    int clicks = 0;
    a->onClick.AddListener([&] { ++clicks; });
    log.clear();
    Touch1(TouchPhase::Began, {50, 50});
    Lift();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, ButtonDestroyedByItsOwnClickIsSafe) {
    Button* b = MakeButton("b", {0, 0});
    Ref<SceneObject> obj = b->Owner();
    b->onClick.AddListener([&] { SceneObject::Destroy(obj.Get()); });
    b->onClick.AddListener([&] { SceneObject::Create("after"); });
    Tap({50, 50});
    EXPECT_FALSE(obj);
    EXPECT_NE(FindObject("after"), nullptr);
}

TEST_F(PointerInputTest, TwoFingersPressTwoButtonsIndependently) {
    Button* a = MakeButton("a", {0, 0});
    Button* b = MakeButton("b", {300, 0});
    int aClicks = 0, bClicks = 0;
    a->onClick.AddListener([&] { ++aClicks; });
    b->onClick.AddListener([&] { ++bClicks; });
    auto touch = [](int _id, Vec2 _at, TouchPhase _phase) {
        ::Touch t;
        t.fingerId = _id;
        t.position = _at;
        t.phase = _phase;
        return t;
    };
    Input::SetTouches({touch(0, {50, 50}, TouchPhase::Began)});
    Frames(1);
    Input::SetTouches({touch(0, {50, 50}, TouchPhase::Stationary), touch(1, {350, 50}, TouchPhase::Began)});
    Frames(1);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    Input::SetTouches({touch(0, {50, 50}, TouchPhase::Stationary), touch(1, {350, 50}, TouchPhase::Ended)});
    Frames(1);
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(aClicks, 0);
    EXPECT_TRUE(a->IsPressed());
    Input::SetTouches({touch(0, {50, 50}, TouchPhase::Ended)});
    Frames(1);
    Lift();
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(PointerInputTest, ASmallControlTakesAFingerAroundItButGivesWayToItsNeighbour) {
    // A 60 x 60 picture behind two 80 x 80 buttons side by side, 100 apart.
    SceneObject* bg = SceneObject::Create("backdrop");
    bg->Rect().Stretch();
    bg->AddComponent<Image>();
    int left = 0, right = 0, backdrop = 0;
    bg->AddComponent<Button>()->onClick.AddListener([&] { ++backdrop; });
    SceneObject* picture = SceneObject::Create("picture");
    picture->Rect().Place({0, 0}, {1000, 1000}, {60, 60});
    picture->AddComponent<Image>();
    auto small = [&](const std::string& _name, float _x, int& _count) {
        SceneObject* o = SceneObject::Create(_name);
        o->Rect().Place({0, 0}, {_x, 500}, {80, 80});
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick.AddListener([&_count] { ++_count; });
    };
    small("left", 500, left);
    small("right", 600, right);
    Frames(1);
    const struct {
        Vec2 at;
        int left, right;
    } cases[] = {
        {{500, 500}, 1, 0},  // on it
        {{500, 555}, 1, 0},  // above its picture, within a finger (126) of its middle
        {{440, 500}, 1, 0},  // beside it, away from the neighbour
        {{500, 570}, 0, 0},  // beyond a finger: the backdrop's
        {{545, 500}, 0, 1},  // on the neighbour's picture, within its own finger area: the neighbour
        {{555, 500}, 0, 1},  // in both widened areas: the neighbour drawn on top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        left = right = 0;
        Tap(c.at);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // A picture that is no control takes touches only where it is drawn.
    EXPECT_NE(UI::HitTestTop({1000, 1040}), picture->GetComponent<Image>());
    EXPECT_EQ(UI::HitTestTop({1000, 1020}), picture->GetComponent<Image>());
}

TEST_F(PointerInputTest, APressOnAGlidingListStopsItWithoutPressingTheRowUnderIt) {
    SceneObject* view = SceneObject::Create("view");
    view->Rect().Place({0, 0}, {0, 0}, {400, 400}, {0, 0});
    view->AddComponent<Image>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = SceneObject::Create("content", view);
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().extraSize = {0, 4000};
    scroll->content = content;
    SceneObject* row = SceneObject::Create("row", content);
    row->Rect().anchorMin = {0, 0};
    row->Rect().anchorMax = {1, 1};  // the whole content: always under the finger
    row->AddComponent<Image>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    scroll->SetVelocity({0, 1500});
    Frames(2);
    Tap({200, 200});
    EXPECT_EQ(clicks, 0) << "the tap only stopped the glide";
    EXPECT_EQ(scroll->Velocity().y, 0);
    const float stoppedAt = content->Rect().anchorOffset.y;
    Frames(10);
    EXPECT_NEAR(content->Rect().anchorOffset.y, stoppedAt, 0.5f);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "on a still list a tap presses the row";
}
