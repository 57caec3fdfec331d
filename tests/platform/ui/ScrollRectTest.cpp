// Scroll views: normalized position against the content offset, drags with clamping and elastic
// edges, inertia after release, the value-changed event, and masking of the viewport.
#include <vector>

#include "UiWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"

namespace {
class ScrollRectTest : public UiWorld {
  protected:
    ScrollRect* scroll = nullptr;
    SceneObject* content = nullptr;

    // A 400 x 400 view at the bottom-left corner. Vertical: content 1200 high hung from the top
    // (800 hidden). Horizontal: content 1000 wide from the left edge (600 hidden).
    void Build(bool _vertical, ScrollMovement _movement = ScrollMovement::Elastic) {
        SceneObject* view = SceneObject::Create("view");
        view->Rect().Place({0, 0}, {0, 0}, {400, 400}, {0, 0});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = !_vertical;
        scroll->vertical = _vertical;
        scroll->movementType = _movement;
        content = SceneObject::Create("content", view);
        LayoutRect& r = content->Rect();
        if (_vertical) {
            r.anchorMin = {0, 1};
            r.anchorMax = {1, 1};
            r.pivot = {0.5f, 1};
            r.extraSize = {0, 1200};
        } else {
            r.anchorMin = {0, 0};
            r.anchorMax = {0, 1};
            r.pivot = {0, 0.5f};
            r.extraSize = {1000, 0};
        }
        r.anchorOffset = {0, 0};
        scroll->content = content;
        Frames(1);
    }
};
}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionAgainstContentOffset) {
    const struct {
        bool vertical;
        float offset;      // content anchored position on the scrolling axis
        float normalized;  // vertical: 0 bottom, 1 top; horizontal: 0 left, 1 right
    } cases[] = {{true, 0, 1},  {true, 800, 0},   {true, 400, 0.5f},    {true, 200, 0.75f},
                 {false, 0, 0}, {false, -600, 1}, {false, -150, 0.25f}, {false, -450, 0.75f}};
    for (const auto& c : cases) {
        Build(c.vertical, ScrollMovement::Clamped);
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        SCOPED_TRACE(c.offset);
        const int axis = c.vertical ? 1 : 0;
        scroll->SetNormalizedPosition(axis, c.normalized);
        const Vec2 p = content->Rect().anchorOffset;
        EXPECT_NEAR(c.vertical ? p.y : p.x, c.offset, 1e-3);
        EXPECT_NEAR(c.vertical ? p.x : p.y, 0, 1e-6);  // the other axis stays
        content->Rect().anchorOffset = {0, 0};
        (c.vertical ? content->Rect().anchorOffset.y : content->Rect().anchorOffset.x) = c.offset;
        const Vec2 n = scroll->NormalizedPosition();
        EXPECT_NEAR(c.vertical ? n.y : n.x, c.normalized, 1e-4);
        SceneObject::Destroy(scroll->Owner());
        Frames(1);
    }
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEdgesAndReportsPositions) {
    Build(true, ScrollMovement::Clamped);
    scroll->inertia = false;
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 _n) { seen.push_back(_n.y); });
    // Finger moves up 200 px: the content follows exactly (after the drag threshold is passed, the
    // content still tracks the finger from where the press began).
    Drag({200, 100}, {200, 300}, 4);
    EXPECT_NEAR(content->Rect().anchorOffset.y, 200, 1e-3);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 0.75f, 1e-4);
    // Pulling past the top edge is refused.
    Drag({200, 300}, {200, 50}, 4);
    EXPECT_NEAR(content->Rect().anchorOffset.y, 0, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    // And past the bottom.
    Drag({200, 20}, {200, 390}, 4);
    Drag({200, 20}, {200, 390}, 4);
    Drag({200, 20}, {200, 390}, 4);
    EXPECT_NEAR(content->Rect().anchorOffset.y, 800, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollRectTest, ElasticEdgeGivesWayThenSpringsBack) {
    Build(true, ScrollMovement::Elastic);
    Drag({200, 300}, {200, 100}, 4, false);  // 200 px past the top, still held
    const float held = content->Rect().anchorOffset.y;
    EXPECT_LT(held, 0);
    EXPECT_GT(held, -200);  // stretches less than the finger moved
    Touch1(TouchPhase::Ended, {200, 100});
    Lift();
    RunSeconds(1);
    EXPECT_NEAR(content->Rect().anchorOffset.y, 0, 0.05f);
    int moves = 0;
    scroll->onValueChanged.AddListener([&](Vec2) { ++moves; });
    RunSeconds(0.5f);
    EXPECT_EQ(moves, 0) << "a view at rest reports no moves";
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseAndSlowsToAStop) {
    Build(true, ScrollMovement::Clamped);
    Drag({200, 50}, {200, 250}, 5, false);  // 40 px a frame upwards
    Touch1(TouchPhase::Ended, {200, 250});
    Input::SetTouches({});
    const float atRelease = content->Rect().anchorOffset.y;
    const float v0 = scroll->Velocity().y;
    EXPECT_GT(v0, 0);
    Frames(10);
    const float later = content->Rect().anchorOffset.y;
    EXPECT_GT(later, atRelease + 10);
    EXPECT_LT(scroll->Velocity().y, v0);
    RunSeconds(5);
    EXPECT_EQ(scroll->Velocity().y, 0);
    const float rest = content->Rect().anchorOffset.y;
    EXPECT_GE(rest, later);
    EXPECT_LE(rest, 800);
    // A new press stops a glide at once.
    scroll->SetVelocity({0, 500});
    Touch1(TouchPhase::Began, {200, 200});
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ViewportClipsTheContentForDrawingAndTouches) {
    Build(true);
    EXPECT_NE(scroll->Owner()->GetComponent<RectMask>(), nullptr);
    SceneObject* item = SceneObject::Create("item", content);
    item->Rect().Place({0, 0}, {0, 0}, {400, 100}, {0, 0});  // at the content's bottom: hidden below the view
    Image* img = item->AddComponent<Image>();
    EXPECT_EQ(UI::HitTestTop({100, -750}), nullptr);  // on the item, but outside the view
    EXPECT_EQ(UI::HitTestTop({100, 50}), scroll->Owner()->GetComponent<Image>());
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(UI::HitTestTop({100, 50}), img);
}

TEST_F(ScrollRectTest, ContentWithALayoutGroupGrowsWithItsItems) {
    Build(true, ScrollMovement::Clamped);
    auto* layout = content->AddComponent<LayoutGroup>();
    layout->spacing = {0, 10};
    for (int i = 0; i < 10; ++i) SceneObject::Create("item", content)->Rect().extraSize = {0, 90};
    Frames(1);
    EXPECT_NEAR(content->Rect().Size().y, 990, 1e-3);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->Rect().anchorOffset.y, 590, 1e-3);
    // The last item sits at the bottom of the view.
    EXPECT_NEAR(content->Child(9)->Rect().WorldBounds().y, 0, 1e-3);
}

TEST_F(ScrollRectTest, ShortContentDoesNotMoveWhenAskedToScroll) {
    Build(true, ScrollMovement::Clamped);
    content->Rect().extraSize = {0, 300};  // shorter than the 400 high view, resting at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->Rect().anchorOffset.y, 0);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
    Frames(1);
    EXPECT_EQ(content->Rect().anchorOffset.y, 0);
}
