// Run-time tool buttons, their panels and items.
#include "EditorFixture.h"

namespace {
// The layer side of one tool: what it was told and what it reports as current.
struct LayerSide {
    // Each log entry is an item number with a flag for particles; a number of -1 stands for an
    // item going off.
    ChangeLog main;
    ChangeLog composite;
    // The on and off values passed to changeValueAction, in order of arrival. Switches that the
    // tool keeps to itself leave no entry.
    std::vector<bool> reports;
    int zoomOuts = 0;
    // Read through a callback, so a test can set it after the tool is made as long as the panel
    // has not been opened yet. With -1 nothing is marked.
    int current = -1;
    // An absolute item number, unlike the composite index of a pre-placed button: with a cutoff of
    // 3, the second composite item is 4 here and 1 there.
    int currentComposite = -1;
};
}  // namespace

class ToolFeaturesTest : public EditorFixture {
  protected:
    // Builds a plain tool for a negative cutoff and a composite one from 0 upwards. The callbacks
    // capture _side by reference, so it must stay alive while the tool can still call them.
    ToolFeatures* MakeTool(const std::string& _name, LayerSide& _side, int _thumbnails, bool _zoom = false,
                           int _compositeCutoff = -1) {
        ToolFeatures* button = NewToolButton(_name);
        auto changeValue = [&_side](bool _on) { _side.reports.push_back(_on); };
        auto zoomOut = [&_side] { ++_side.zoomOuts; };
        auto current = [&_side] { return _side.current; };
        // The panel template has to match the kind of tool, so the same test on the cutoff picks
        // the template here and the initializer below.
        RunTimeToolSetup setup = Setup(_compositeCutoff >= 0, _name, _side.main.Action());
        setup.thumbnails = Thumbnails(_thumbnails);
        setup.defaultItem = current;
        setup.changeValueAction = changeValue;
        setup.isZoomLayer = _zoom;
        setup.zoomOutAction = zoomOut;
        if (_compositeCutoff < 0) return button->Initialize(std::move(setup));
        return button->InitializeComposite(
            std::move(setup),
            {_compositeCutoff, [&_side] { return _side.currentComposite; }, _side.composite.Action()});
    }
    // Fills in what all tools share and leaves thumbnails, default item and zoom settings
    // untouched, so a test can call it directly to get a tool without thumbnails.
    RunTimeToolSetup Setup(bool _composite, const std::string& _id, LayerToolButton::ChangeAction _change) {
        RunTimeToolSetup setup;
        setup.panelTemplate = PanelTemplate(_composite);
        setup.parent = Toolbar();
        setup.sound = sound;
        setup.id = _id;
        setup.changeAction = std::move(_change);
        return setup;
    }
    // Null while the tool is closed. The panel is created on opening, and the button lets go of it
    // at once on closing, although the object lives on until it has slid out.
    static ToolPanelFeatures* PanelOf(ToolFeatures* _button) { return _button->panel.Get(); }
};

TEST_F(ToolFeaturesTest, OpeningScrollOnlyForLongLibrariesAndOnlyOnFirstOpening) {
    struct Case {
        int thumbnails;
        int opening;  // 1 = first opening of the button
        bool scrolls;
    };
    // 5 and 6 lie on either side of the limit, and the second opening with 6 shows that length
    // alone is not enough.
    for (const Case& c : {Case{5, 1, false}, Case{6, 1, true}, Case{6, 2, false}, Case{12, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.thumbnails << " thumbnails, opening " << c.opening);
        LayerSide side;
        ToolFeatures* button =
            MakeTool("Dress " + std::to_string(c.thumbnails) + std::to_string(c.opening), side, c.thumbnails);
        // The earlier opening lasts only two frames, so its scroll is cut short. It still uses up
        // the one opening scroll that the button has.
        for (int i = 1; i < c.opening; ++i) {
            Tap(button->toggle.Get());
            Frames(2);
            Tap(button->toggle.Get());
            RunSeconds(0.3f);
        }
        Tap(button->toggle.Get());
        ToolPanelFeatures* panel = PanelOf(button);
        ASSERT_NE(panel, nullptr);
        Frames(1);
        EXPECT_EQ(panel->Blocked(), c.scrolls);
        // One frame in: the scroll has just left the bottom.
        if (c.scrolls)
            EXPECT_LT(panel->scrollRect->VerticalNormalizedPosition(), 0.1f);
        else
            EXPECT_NEAR(panel->scrollRect->VerticalNormalizedPosition(), 1.f, 1e-4f);
        RunSeconds(0.3f);
        EXPECT_EQ(panel->Blocked(), c.scrolls) << "still blocked in the middle of the scroll";
        // After about 0.6 s in all the scroll is over; the panel is then free, at the top and no
        // longer marked for animation.
        RunSeconds(0.3f);
        EXPECT_FALSE(panel->Blocked());
        EXPECT_FALSE(panel->animate);
        EXPECT_NEAR(panel->scrollRect->VerticalNormalizedPosition(), 1.f, 1e-4f);
        // Closes the tool while side still exists, since its callbacks refer to it, and then
        // leaves time for the panel to slide out before the next case.
        Tap(button->toggle.Get());
        RunSeconds(0.3f);
    }
}

TEST_F(ToolFeaturesTest, ArrowsFollowScrollPosition) {
    struct Case {
        const char* scene;
        int thumbnails;
        float position;
        bool up, down;
    };
    // An arrow is off when the list is at its end, with some tolerance: 0.995 counts as the top
    // and 0.005 as the bottom. The item count matters too: in Makeup, 3 thumbnails keep both
    // arrows off even in the middle, while 7 allow both.
    const Case cases[] = {
        {"Dressup", 3, 1.f, false, true},    {"Dressup", 3, 0.5f, true, true},
        {"Dressup", 3, 0.f, true, false},    {"Dressup", 3, 0.995f, false, true},
        {"Dressup", 3, 0.005f, true, false}, {"Makeup", 3, 0.5f, false, false},
        {"Makeup", 7, 0.5f, true, true},     {"Makeup", 7, 1.f, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.thumbnails << " at " << c.position);
        SceneData::sceneToLoad = c.scene;
        LayerSide side;
        ToolFeatures* button = MakeTool("Tool " + std::to_string(++n), side, c.thumbnails);
        // An opening scroll would move the list away from the position set below and hold back the
        // arrow updates.
        button->animate = false;  // no opening scroll
        Tap(button->toggle.Get());
        ToolPanelFeatures* panel = PanelOf(button);
        ASSERT_NE(panel, nullptr);
        // Arrows that can't be used are only made non-interactable; their objects stay active.
        EXPECT_TRUE(panel->scrollUp->Owner()->ActiveSelf());
        panel->scrollRect->SetVerticalNormalizedPosition(c.position);
        // The test doesn't call the arrow update itself, so the panel gets a few frames to notice
        // the new position.
        Frames(3);
        EXPECT_EQ(panel->scrollUp->Interactable(), c.up);
        EXPECT_EQ(panel->scrollDown->Interactable(), c.down);
        Tap(button->toggle.Get());
        RunSeconds(0.3f);
    }
}

TEST_F(ToolFeaturesTest, BothArrowsAreOffWhenThePanelHidesNothing) {
    SceneData::sceneToLoad = "Dressup";
    LayerSide side;
    ToolFeatures* button = MakeTool("Shoes", side, 3);
    button->animate = false;
    Tap(button->toggle.Get());
    ToolPanelFeatures* panel = PanelOf(button);
    ASSERT_NE(panel, nullptr);
    // With 280 in a view of 300 nothing is hidden, so neither arrow has anywhere to go. The same
    // scene and count leave at least one arrow on when the content is longer.
    panel->scrollRect->content->Rect().extraSize = {0, 280};  // the view is 300 high
    Frames(3);
    EXPECT_FALSE(panel->scrollUp->Interactable());
    EXPECT_FALSE(panel->scrollDown->Interactable());
}

TEST_F(ToolFeaturesTest, ArrowsAreLeftAloneDuringOpeningScroll) {
    SceneData::sceneToLoad = "Dressup";
    LayerSide side;
    ToolFeatures* button = MakeTool("Dress", side, 8);
    Tap(button->toggle.Get());
    ToolPanelFeatures* panel = PanelOf(button);
    // The opposite of what the bottom of the list calls for, which is up on and down off. An
    // update during the scroll would therefore show.
    panel->scrollUp->SetInteractable(false);
    panel->scrollDown->SetInteractable(true);
    RunSeconds(0.3f);
    EXPECT_FALSE(panel->scrollUp->Interactable());
    EXPECT_TRUE(panel->scrollDown->Interactable());
    RunSeconds(0.4f);
    EXPECT_FALSE(panel->scrollUp->Interactable()) << "at the top now";
    EXPECT_TRUE(panel->scrollDown->Interactable());
}

TEST_F(ToolFeaturesTest, SecondPressOnZoomToolZoomsOutAndKeepsPanel) {
    LayerSide side;
    ToolFeatures* button = MakeTool("Earrings", side, 4, true);
    Toggle* toggle = button->toggle.Get();
    Tap(toggle);
    // A Ref turns empty when its object is destroyed, so it can tell a panel that stays open from
    // one that has been replaced or removed.
    Ref<ToolPanelFeatures> first(PanelOf(button));
    ASSERT_TRUE(first);
    EXPECT_EQ(side.reports, std::vector<bool>{true});
    const int soundsBefore = Sounds("button");

    Tap(toggle);  // the open tool pressed again
    // The press turns the toggle off, but the tool zooms out and switches it back on. Neither
    // change may reach the layer or play a sound, or the layer would take it for closing and
    // reopening.
    EXPECT_EQ(side.zoomOuts, 1);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(PanelOf(button), first.Get()) << "the same panel stays open";
    EXPECT_EQ(side.reports, std::vector<bool>{true}) << "the re-entry is swallowed";
    EXPECT_EQ(Sounds("button"), soundsBefore);
    // Gives a mistakenly started slide-out time to show itself before checking that the panel
    // still exists.
    Frames(15);
    EXPECT_TRUE(first);

    Tap(toggle);  // and once more: now it closes
    EXPECT_EQ(side.zoomOuts, 1);
    EXPECT_FALSE(toggle->IsOn());
    // The button drops its panel at once, while the object itself is gone only after the
    // slide-out, 0.3 s later.
    EXPECT_EQ(PanelOf(button), nullptr);
    EXPECT_EQ(side.reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(Sounds("button"), soundsBefore + 1);
    RunSeconds(0.3f);
    EXPECT_FALSE(first) << "slid out and destroyed";

    // The cooldown is spent: the next round zooms out on the second press again.
    Tap(toggle);
    // Had the first round's state been left over, this second press would close the tool instead
    // of zooming out.
    Tap(toggle);
    EXPECT_EQ(side.zoomOuts, 2);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ToolFeaturesTest, NonZoomToolClosesOnSecondPress) {
    LayerSide side;
    ToolFeatures* button = MakeTool("Shoes", side, 4, false);
    Tap(button->toggle.Get());
    // The zoom-out callback is set here as well, but without the zoom flag it is not called and
    // the second press simply closes the tool.
    Tap(button->toggle.Get());
    EXPECT_EQ(side.zoomOuts, 0);
    EXPECT_EQ(PanelOf(button), nullptr);
    EXPECT_EQ(side.reports, (std::vector<bool>{true, false}));
}

TEST_F(ToolFeaturesTest, SwitchingToolsSwapsPanelsWithOneSound) {
    for (bool composite : {false, true}) {
        SCOPED_TRACE(composite ? "composite" : "plain");
        LayerSide a, b;
        // A cutoff of 2 with 4 thumbnails gives two main and two composite items; -1 makes the
        // plain kind.
        ToolFeatures* first = MakeTool(composite ? "Top C" : "Top", a, 4, false, composite ? 2 : -1);
        ToolFeatures* second = MakeTool(composite ? "Skirt C" : "Skirt", b, 4, false, composite ? 2 : -1);
        Tap(first->toggle.Get());
        Ref<ToolPanelFeatures> firstPanel(PanelOf(first));
        ASSERT_TRUE(firstPanel);
        const int soundsBefore = Sounds("button");
        // Drops the report of the opening, so that what remains comes from the switch alone.
        a.reports.clear();

        Tap(second->toggle.Get());
        EXPECT_FALSE(first->toggle->IsOn());
        EXPECT_EQ(PanelOf(first), nullptr);
        ASSERT_NE(PanelOf(second), nullptr);
        EXPECT_EQ(Sounds("button"), soundsBefore + 1);
        EXPECT_EQ(b.reports, std::vector<bool>{true});
        // The two kinds differ here: a composite tool tells its layer that it went off in a
        // switch, a plain one keeps silent. Both report false when closed by their own button.
        if (composite)
            EXPECT_EQ(a.reports, std::vector<bool>{false});
        else
            EXPECT_TRUE(a.reports.empty()) << "the off-half of a switch is not reported";
        RunSeconds(0.3f);
        EXPECT_FALSE(firstPanel);
        EXPECT_NE(PanelOf(second), nullptr);
        Tap(second->toggle.Get());
        RunSeconds(0.3f);
    }
}

TEST_F(ToolFeaturesTest, PanelSitsBehindTheLastThreeChildrenOfTheRoot) {
    LayerSide side;
    ToolFeatures* button = MakeTool("Hat", side, 3);
    Tap(button->toggle.Get());
    SceneObject* panel = PanelOf(button)->Owner();
    EXPECT_EQ(panel->Parent(), canvas);
    // The count already includes the panel. With 10 children the last three have indices 7 to 9
    // and the panel has 6, so they are drawn over it.
    EXPECT_EQ(panel->IndexInParent(), canvas->ChildCount() - 4);
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1)->name, "Overlay 3");
}

TEST_F(ToolFeaturesTest, ItemsAreNamedInDisplayOrderAndMarkTheLayersItem) {
    LayerSide side;
    side.current = 2;
    ToolFeatures* button = MakeTool("Bag", side, 4);
    Tap(button->toggle.Get());
    auto items = ItemsOf(PanelOf(button)->Owner());
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->Owner()->name, "Item " + std::to_string(i + 1));
    // Numbers count from 0 and names from 1, so the layer's item 2 is the object named "Item 3".
    EXPECT_EQ(SelectedNumbers(PanelOf(button)->Owner()), std::vector<int>{2});
    EXPECT_TRUE(items[2]->selectedImage->Enabled());
    EXPECT_FALSE(items[1]->selectedImage->Enabled());
    EXPECT_EQ(side.main.calls, (std::vector<std::pair<int, bool>>{{2, false}}))
        << "marking makes no particles";
}

TEST_F(ToolFeaturesTest, SetIndexMovesSelectionQuietlyWhileTapsMakeParticles) {
    LayerSide side;
    ToolFeatures* button = MakeTool("Coat", side, 5);
    button->SetIndex(3, -1);  // off: nothing to move
    Tap(button->toggle.Get());
    SceneObject* panel = PanelOf(button)->Owner();
    EXPECT_TRUE(SelectedNumbers(panel).empty());
    side.main.calls.clear();

    Tap(ItemsOf(panel)[1]);
    // Nothing was selected before, so the tap yields a single entry, with particles.
    EXPECT_EQ(side.main.calls, (std::vector<std::pair<int, bool>>{{1, true}}));
    side.main.calls.clear();

    button->SetIndex(4, -1);  // randomize
    EXPECT_EQ(SelectedNumbers(panel), std::vector<int>{4});
    // The old item goes off and the new one on, both with false: a selection set from code must
    // not look like a tap.
    EXPECT_EQ(side.main.calls, (std::vector<std::pair<int, bool>>{{-1, false}, {4, false}}));
    for (auto* item : ItemsOf(panel)) EXPECT_TRUE(item->particlesOverride);
    side.main.calls.clear();

    button->SetIndex(-1, -1);  // reset
    EXPECT_TRUE(SelectedNumbers(panel).empty());
    // -1 selects nothing, so there is only the report of item 4 going off and no second entry.
    EXPECT_EQ(side.main.calls, (std::vector<std::pair<int, bool>>{{-1, false}}));
}

TEST_F(ToolFeaturesTest, CompositeSectionKeepsMainItemAndReportsAbsoluteNumbers) {
    LayerSide side;
    side.current = 1;
    side.currentComposite = 4;
    // With 6 thumbnails and a cutoff of 3, items 0 to 2 are main and 3 to 5 composite. Each
    // section has its own selection and its own log.
    ToolFeatures* button = MakeTool("Jewels", side, 6, false, 3);
    Tap(button->toggle.Get());
    SceneObject* panel = PanelOf(button)->Owner();
    auto items = ItemsOf(panel);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[5]->Owner()->name, "Item 6");
    EXPECT_EQ(SelectedNumbers(panel), (std::vector<int>{1, 4})) << "composite index is the absolute number";
    side.main.calls.clear();
    side.composite.calls.clear();

    Tap(items[5]);
    EXPECT_EQ(SelectedNumbers(panel), (std::vector<int>{1, 5}));
    // Only the composite selection moves, from 4 to 5, so the main log must stay empty.
    EXPECT_EQ(side.composite.calls, (std::vector<std::pair<int, bool>>{{-1, false}, {5, true}}));
    EXPECT_TRUE(side.main.calls.empty());

    Tap(items[0]);
    EXPECT_EQ(SelectedNumbers(panel), (std::vector<int>{0, 5}));

    // Both arguments are absolute numbers, so 3 is the first composite item; -1 in both places
    // clears both sections.
    button->SetIndex(2, 3);
    EXPECT_EQ(SelectedNumbers(panel), (std::vector<int>{2, 3}));
    button->SetIndex(-1, -1);
    EXPECT_TRUE(SelectedNumbers(panel).empty());
}

TEST_F(ToolFeaturesTest, PanelOpenedWhileOldOneSlidesOutUsesItsOwnCompositeContainer) {
    LayerSide a, b;
    ToolFeatures* first = MakeTool("Neck", a, 4, false, 2);
    ToolFeatures* second = MakeTool("Wrist", b, 4, false, 2);
    Tap(first->toggle.Get());
    Ref<ToolPanelFeatures> firstPanel(PanelOf(first));
    Tap(second->toggle.Get());  // first panel still sliding out
    ASSERT_TRUE(firstPanel);
    auto items = ItemsOf(PanelOf(second)->Owner());
    ASSERT_EQ(items.size(), 4u);
    // Two panels with a composite container each exist at this moment. Item 3 is a composite one,
    // so a container looked up beyond the new panel could have put it into the old one, leaving
    // the counts uneven.
    EXPECT_TRUE(items[3]->Owner()->IsDescendantOf(PanelOf(second)->Owner()));
    EXPECT_EQ(ItemsOf(firstPanel->Owner()).size(), 4u);
}

TEST_F(ToolFeaturesTest, LayerWithoutThumbnailsOpensEmptyPanelAndSaysSo) {
    for (bool composite : {false, true}) {
        SCOPED_TRACE(composite ? "composite" : "plain");
        LayerSide side;
        // Built without MakeTool, which would always supply thumbnails.
        ToolFeatures* button = NewToolButton(composite ? "Scarf C" : "Scarf");
        RunTimeToolSetup setup = Setup(composite, "Scarf", side.main.Action());
        // Names an item that doesn't exist, as does the 3 for the composite section, so marking
        // the current item has to cope with an empty list.
        setup.defaultItem = [] { return 1; };
        if (composite)
            button->InitializeComposite(std::move(setup), {2, [] { return 3; }, side.composite.Action()});
        else
            button->Initialize(std::move(setup));
        // Counted after the set-up, so the one new warning must come from opening the panel. Both
        // passes use the same id, which is why the difference is checked and not the total.
        const int warnings = LogCount("No thumbnails for Scarf");
        Tap(button->toggle.Get());
        ASSERT_NE(PanelOf(button), nullptr);
        EXPECT_TRUE(ItemsOf(PanelOf(button)->Owner()).empty());
        EXPECT_EQ(LogCount("No thumbnails for Scarf"), warnings + 1);
        Tap(button->toggle.Get());
        RunSeconds(0.3f);
    }
}
