// Pre-placed tool buttons and panels, the dressup tool panel and its arrows.
#include "EditorFixture.h"

// Tests drive tool buttons and panels that stand in the scene before the layer arrives, first
// through a ToolButtonNew, then through a bare ToolPanelDressup. In the button tests a Layer plays
// the game side: Bind runs the button's Initialize routine with callbacks into that Layer, taps
// open and close the panel, and the Layer's logs show what was reported back. The panel tests wire
// scroll view, blocker and two arrows by hand and then call the panel directly. Time advances only
// through Frames and RunSeconds, so each check belongs to a definite moment of an opening scroll.
// A button has to be bound before it is tapped.
class ToolButtonNewTest : public EditorFixture {
  protected:
    struct Layer {
        ChangeLog main;
        ChangeLog composite;
        int current = -1;
        int currentComposite = -1;
        PreplacedToolButton* assigned = nullptr;
    };

    // The defaults give 8 main and 3 composite items. Items are placed once and then reused, so a
    // test must not bind more thumbnails than it has places for.
    ToolButtonNew* PlaceButton(const std::string& _name, int _items = 8, int _compositeItems = 3) {
        return PlacePreplaced(_name, _items, _compositeItems);
    }

    // What a layer does in its set-up: hands over thumbnails and operations and waits for the button.
    void Bind(ToolButtonNew* _button, Layer& _layer, int _thumbnails, int _compositeCutoff = 2147483647) {
        // The default cutoff is the largest int, so no thumbnail number reaches it and every
        // thumbnail counts as a main item. A cutoff of 3 with 5 thumbnails puts 0 to 2 in the main
        // section and 3 and 4 in the composite one.
        auto routine = _button->Initialize(
            sound, [&_layer](PreplacedToolButton* _b) { _layer.assigned = _b; }, nullptr,
            Thumbnails(_thumbnails), [&_layer] { return _layer.current; }, _layer.main.Action(),
            _button->Owner()->name, _compositeCutoff, [&_layer] { return _layer.currentComposite; },
            _layer.composite.Action());
        _button->StartRoutine(std::move(routine));
        // The button is handed over in the second frame of the routine, so with fewer frames the
        // following taps would meet a button that is not set up yet.
        Frames(2);
    }

    // 1 is the top of the list and 0 the bottom; an opening scroll runs from 0 to 1.
    static float Position(ToolButtonNew* _b) { return _b->panel->scrollRect->VerticalNormalizedPosition(); }
};

TEST_F(ToolButtonNewTest, InitializeReplacesRuntimeHandlersOverTwoFramesThenAssigns) {
    ToolButtonNew* button = PlaceButton("Eyes");
    int stale = 0;
    // Added at run time before Initialize, as a previous layer's handler would be. Initialize has
    // to remove it, or the tap below would raise the count.
    button->GetComponent<Toggle>()->onValueChanged.AddListener([&stale](bool) { ++stale; });
    Layer layer;
    button->StartRoutine(button->Initialize(
        sound, [&layer](PreplacedToolButton* _b) { layer.assigned = _b; }, nullptr, Thumbnails(3),
        [&layer] { return layer.current; }, layer.main.Action(), "Eyes"));
    // One frame is not enough: the old handlers are dropped first and the button is assigned a
    // frame later.
    Frames(1);
    EXPECT_EQ(layer.assigned, nullptr);
    Frames(1);
    EXPECT_EQ(layer.assigned, button);

    Tap(button->toggle.Get());
    EXPECT_EQ(stale, 0) << "the handler of the previous layer is gone";
    EXPECT_TRUE(button->panel->Owner()->ActiveSelf());
    EXPECT_EQ(Sounds("button"), 1);
    // Closing plays the button sound too, so the running count goes from 1 to 2.
    Tap(button->toggle.Get());
    EXPECT_FALSE(button->panel->Owner()->ActiveSelf());
    EXPECT_EQ(Sounds("button"), 2);
}

TEST_F(ToolButtonNewTest, OpeningScrollOnlyAboveItemLimitAndOnlyOnFirstOpening) {
    struct Case {
        const char* scene;
        int thumbnails;
        int opening;
        bool scrolls;
    };
    // The limit depends on the scene: 5 thumbnails open without a scroll in Features but with one
    // in Dressup. The pairs 5 and 6, and 4 and 5, sit on either side of the two limits.
    const Case cases[] = {{"Features", 5, 1, false}, {"Features", 6, 1, true}, {"Features", 6, 2, false},
                          {"Dressup", 4, 1, false},  {"Dressup", 5, 1, true},  {"Makeup", 8, 1, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.thumbnails << " opening " << c.opening);
        // Set before the button is placed and bound, because the item limit is chosen by scene.
        SceneData::sceneToLoad = c.scene;
        ToolButtonNew* button = PlaceButton("Tool " + std::to_string(++n));
        Layer layer;
        Bind(button, layer, c.thumbnails);
        // Runs the earlier openings, none for opening 1 and one for opening 2. Half a second
        // outlasts the scroll, so the checked opening starts from a finished one.
        for (int i = 1; i < c.opening; ++i) {
            Tap(button->toggle.Get());
            RunSeconds(0.5f);
            Tap(button->toggle.Get());
        }
        Tap(button->toggle.Get());
        EXPECT_EQ(button->panel->Blocked(), c.scrolls);
        // Right after the tap a scrolling panel stands at the bottom, while one that doesn't
        // scroll is already at the top.
        EXPECT_NEAR(Position(button), c.scrolls ? 0.f : 1.f, 1e-4f);
        // The checks bracket the end of the scroll: still blocked after 0.3 s, free and at the top
        // after 0.45 s in all.
        RunSeconds(0.3f);
        EXPECT_EQ(button->panel->Blocked(), c.scrolls);
        RunSeconds(0.15f);
        EXPECT_FALSE(button->panel->Blocked());
        EXPECT_NEAR(Position(button), 1.f, 1e-4f);
        Tap(button->toggle.Get());
    }
}

TEST_F(ToolButtonNewTest, ClosingDuringOpeningScrollStopsItAndNextOpeningStartsAtTop) {
    ToolButtonNew* button = PlaceButton("Hair");
    Layer layer;
    Bind(button, layer, 7);
    Tap(button->toggle.Get());
    RunSeconds(0.2f);
    // Taken in mid-scroll and compared after the panel has been closed for longer than a whole
    // scroll takes. A routine still running would have moved the position on to 1.
    const float halfway = Position(button);
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 1.f);
    Tap(button->toggle.Get());
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Position(button), halfway) << "the scroll stopped where it was";
    EXPECT_FALSE(button->panel->initialScroll);

    // The interrupted scroll counts as the first opening, so this one neither blocks nor scrolls
    // and puts the list back at the top.
    Tap(button->toggle.Get());
    EXPECT_FALSE(button->panel->Blocked());
    EXPECT_NEAR(Position(button), 1.f, 1e-4f);
}

TEST_F(ToolButtonNewTest, RefillHidesUnusedItemsAndCountsCompositeFromItsFirstItem) {
    ToolButtonNew* button = PlaceButton("Blush", 6, 3);
    ToolPanelNew* panel = button->panel.Get();
    Layer layer;
    layer.current = 1;
    // Counted within the composite section here: 1 plus the cutoff of 3 is absolute number 4,
    // whose object is named "Item 5" because names count from 1.
    layer.currentComposite = 1;
    Bind(button, layer, 5, 3);  // items 0-2 main, 3-4 composite
    Tap(button->toggle.Get());

    std::vector<bool> mainShown, compositeShown;
    for (auto& i : panel->items) mainShown.push_back(i->Owner()->ActiveSelf());
    for (auto& i : panel->compositeItems) compositeShown.push_back(i->Owner()->ActiveSelf());
    EXPECT_EQ(mainShown, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(compositeShown, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(panel->compositeContainer->ActiveSelf());
    EXPECT_EQ(panel->compositeItems[1]->Owner()->name, "Item 5");
    EXPECT_TRUE(panel->items[1]->Selected());
    EXPECT_TRUE(panel->compositeItems[1]->Selected()) << "composite index 1 is the second composite item";
    EXPECT_EQ(layer.composite.calls, (std::vector<std::pair<int, bool>>{{4, false}})) << "absolute number";
    // Marking the current items on opening is logged as well, so both logs are emptied to leave
    // just what the next tap causes.
    layer.main.calls.clear();
    layer.composite.calls.clear();

    Tap(panel->compositeItems[0].Get());
    EXPECT_TRUE(panel->items[1]->Selected()) << "the main item stays selected";
    // A change of selection is reported in two steps: -1 without particles for the item that goes
    // off, then the absolute number with particles for the tapped one.
    EXPECT_EQ(layer.composite.calls, (std::vector<std::pair<int, bool>>{{-1, false}, {3, true}}));
    EXPECT_TRUE(layer.main.calls.empty());

    // Another layer with fewer items and no composite section takes the same panel.
    Tap(button->toggle.Get());
    Layer other;
    // No cutoff is passed, so the composite section has to disappear, and items 2 and up that the
    // first layer had shown must be hidden again.
    Bind(button, other, 2);
    Tap(button->toggle.Get());
    EXPECT_FALSE(panel->compositeContainer->ActiveSelf());
    EXPECT_FALSE(panel->items[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->compositeItems[0]->Owner()->ActiveSelf());
    EXPECT_EQ(panel->items[1]->Owner()->name, "Item 2");
    Tap(panel->items[1].Get());
    // Nothing was current in this layer, so there is no leading -1 report for an item going off.
    EXPECT_EQ(other.main.calls, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(layer.main.calls.empty()) << "the old layer's handlers are gone";
}

TEST_F(ToolButtonNewTest, SetIndexWhileOffChangesNothingAndNextOpeningMarksCurrent) {
    ToolButtonNew* button = PlaceButton("Nose");
    Layer layer;
    Bind(button, layer, 4);
    // The panel is closed, so the number is not remembered either. The next opening asks the layer
    // for its current item and marks 3, not 2.
    button->SetIndex(2, -1);
    EXPECT_FALSE(button->panel->items[2]->Selected());
    layer.current = 3;
    Tap(button->toggle.Get());
    EXPECT_TRUE(button->panel->items[3]->Selected());
    layer.main.calls.clear();
    button->SetIndex(0, -1);
    EXPECT_TRUE(button->panel->items[0]->Selected());
    EXPECT_FALSE(button->panel->items[3]->Selected());
    // SetIndex passes false for both steps, so moving the selection from code makes no particles,
    // unlike a tap.
    EXPECT_EQ(layer.main.calls, (std::vector<std::pair<int, bool>>{{-1, false}, {0, false}}));
}

TEST_F(ToolButtonNewTest, SwitchingBetweenButtonsPlaysOneSound) {
    ToolButtonNew* a = PlaceButton("Lips");
    ToolButtonNew* b = PlaceButton("Brows");
    Layer la, lb;
    Bind(a, la, 3);
    Bind(b, lb, 3);
    Tap(a->toggle.Get());
    EXPECT_EQ(Sounds("button"), 1);
    // This one tap turns b on and a off. Both toggles change, yet the count rises by one, not two.
    Tap(b->toggle.Get());
    EXPECT_EQ(Sounds("button"), 2);
    EXPECT_FALSE(a->panel->Owner()->ActiveSelf());
    EXPECT_TRUE(b->panel->Owner()->ActiveSelf());
    Tap(b->toggle.Get());
    EXPECT_EQ(Sounds("button"), 3);
    EXPECT_EQ(Sounds("arrow") + Sounds("particles") + Sounds("snapshot"), 0) << "and no other effect";
}

class ToolPanelDressupTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        SceneObject* p = SceneObject::Create("Dressup Tools", canvas);
        panel = p->AddComponent<ToolPanelDressup>();
        SceneObject* content = nullptr;
        // ScrollView passes the content object back through its second argument; the tests reach
        // it through the scroll view instead.
        panel->scrollRect.Reset(ScrollView(p, content));
        SceneObject* blocker = SceneObject::Create("Blocker", p);
        panel->blocker.Reset(blocker->AddComponent<Image>());
        blocker->SetActive(false);
        // Arrows come after the scroll view because MakeArrow copies panel->scrollRect into each
        // of them. Made earlier, they would hold an empty reference.
        panel->scrollUp.Reset(MakeArrow("Up", 0.25f));
        panel->scrollDown.Reset(MakeArrow("Down", -0.25f));
        // One second of delay; the waiting times of 0.9 s and 1.2 s in the tests are chosen around
        // it.
        panel->scrollDelay = 1.f;
        ToolPanelDressup* self = panel;
        // Nothing else in this set-up connects the scroll view to the arrows, so without this
        // listener a moved list would leave them as they were.
        panel->scrollRect->onValueChanged.AddListener([self](Vec2 _v) { self->UpdateArrows(_v.y); });
    }
    // The sign of the step gives the direction: 0.25 moves a quarter of the range towards the top
    // at 1, -0.25 towards the bottom at 0.
    ButtonScroll* MakeArrow(const std::string& _name, float _step) {
        SceneObject* o = SceneObject::Create(_name, panel->Owner());
        auto* arrow = o->AddComponent<ButtonScroll>();
        arrow->button.Reset(o->AddComponent<Button>());
        arrow->scrollRect = panel->scrollRect;
        arrow->value = _step;
        ButtonScroll* self = arrow;
        arrow->button->onClick.AddListener([self] { self->Scroll(); });
        return arrow;
    }
    float Position() const { return panel->scrollRect->VerticalNormalizedPosition(); }

    ToolPanelDressup* panel = nullptr;
};

TEST_F(ToolPanelDressupTest, OpeningScrollWaitsForDelayThenArrowsFollowPosition) {
    Frames(1);
    panel->Initialize();
    EXPECT_TRUE(panel->Blocked());
    EXPECT_NEAR(Position(), 0.f, 1e-4f);
    EXPECT_FALSE(panel->scrollUp->Interactable());
    EXPECT_FALSE(panel->scrollDown->Interactable());
    // Just short of the 1 s delay, so the list must not have moved and the blocker must still be
    // up.
    RunSeconds(0.9f);
    EXPECT_TRUE(panel->Blocked());
    EXPECT_FALSE(panel->scrollUp->Interactable());
    EXPECT_FALSE(panel->scrollDown->Interactable());
    EXPECT_NEAR(Position(), 0.f, 1e-4f);

    // Steps frame by frame to catch the moment the blocker goes. The bound of 30 frames turns a
    // blocker that never goes into a failure instead of an endless loop.
    int frames = 0;
    while (panel->Blocked() && frames++ < 30) Frames(1);
    // Here the blocker covers only the delay and goes as the scroll starts. ToolButtonNew's panel,
    // by contrast, stays blocked until the scroll is over.
    ASSERT_FALSE(panel->Blocked());
    EXPECT_FALSE(panel->animate);
    EXPECT_TRUE(panel->scrollUp->Interactable()) << "set for the bottom at the start of the scroll";
    EXPECT_FALSE(panel->scrollDown->Interactable());

    RunSeconds(0.6f);
    EXPECT_NEAR(Position(), 1.f, 1e-4f);
    EXPECT_FALSE(panel->scrollUp->Interactable());
    EXPECT_TRUE(panel->scrollDown->Interactable());

    panel->scrollRect->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(panel->scrollUp->Interactable());
    EXPECT_TRUE(panel->scrollDown->Interactable());

    panel->Initialize();  // once per scene
    EXPECT_FALSE(panel->Blocked());
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);
}

TEST_F(ToolPanelDressupTest, BothArrowsAreOffWhenEverythingFits) {
    panel->animate = false;
    panel->scrollRect->content->Rect().extraSize = {0, 250};  // the view is 300 high
    for (float position : {0.f, 0.5f, 1.f}) {
        // Both arrows are switched on before each call, so finding them off proves that
        // UpdateArrows did it.
        panel->scrollUp->button->SetInteractable(true);
        panel->scrollDown->button->SetInteractable(true);
        panel->UpdateArrows(position);
        EXPECT_FALSE(panel->scrollUp->Interactable()) << position;
        EXPECT_FALSE(panel->scrollDown->Interactable()) << position;
    }
    // 1200 is more than the view's 300, so there is something to scroll to and the middle position
    // allows both directions.
    panel->scrollRect->content->Rect().extraSize = {0, 1200};
    Frames(1);
    panel->scrollRect->SetVerticalNormalizedPosition(0.5f);
    panel->UpdateArrows(0.5f);
    EXPECT_TRUE(panel->scrollUp->Interactable() && panel->scrollDown->Interactable())
        << "once it no longer fits";
}

TEST_F(ToolPanelDressupTest, DelayCountsUnscaledTime) {
    Frames(1);
    Time::SetTimeScale(0);
    panel->Initialize();
    // With the time scale at 0 scaled time stands still, so a delay counted in it would never
    // pass. 1.2 s is enough for the 1 s delay in unscaled time.
    RunSeconds(1.2f);
    EXPECT_FALSE(panel->Blocked());
    EXPECT_FALSE(panel->animate);
    // The time scale is global and would otherwise carry over. The checks above are EXPECTs, which
    // don't leave the test on failure, so this line is still reached.
    Time::SetTimeScale(1);
}

TEST_F(ToolPanelDressupTest, ArrowStepIsClampedAndRepeatsFromReachedPosition) {
    struct Case {
        float start;
        float step;
        float end;
    };
    // 0.9 + 0.25 would be 1.15 and is cut to 1; 0.1 - 0.25 would be -0.15 and is cut to 0; 0.5 +
    // 0.25 stays 0.75. The same arrow serves all three, since only its value decides the
    // direction.
    for (const Case& c : {Case{0.9f, 0.25f, 1.f}, Case{0.1f, -0.25f, 0.f}, Case{0.5f, 0.25f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.step);
        panel->scrollRect->SetVerticalNormalizedPosition(c.start);
        panel->scrollUp->value = c.step;
        Frames(1);
        panel->scrollUp->button->Invoke();
        EXPECT_NEAR(panel->scrollUp->target, c.end, 1e-4f);
        RunSeconds(0.3f);
        EXPECT_NEAR(Position(), c.end, 1e-4f);
    }

    panel->scrollRect->SetVerticalNormalizedPosition(0.f);
    panel->scrollUp->value = 0.25f;
    Frames(1);
    panel->scrollUp->button->Invoke();
    RunSeconds(0.1f);
    panel->scrollUp->button->Invoke();  // from where the first press got to
    // The second press starts from the place reached, not from the first target. If the list had
    // got to 0.1, the new target would be 0.35 and not 0.5.
    const float reached = panel->scrollUp->current;
    EXPECT_GT(reached, 0.f);
    EXPECT_LT(reached, 0.25f);
    EXPECT_NEAR(panel->scrollUp->target, reached + 0.25f, 1e-4f);
    RunSeconds(0.3f);
    EXPECT_NEAR(Position(), reached + 0.25f, 1e-4f);

    // This is the arrow's own Reset, called with ->, which switches the button off. The Reset
    // calls with a dot in SetUp set the reference instead.
    panel->scrollDown->Reset();
    EXPECT_FALSE(panel->scrollDown->Interactable());
}
