// The editor's tool controls driven by real layers: one tap from the item to the layer's picture,
// the reset button and the button sound; reset and randomize reaching back into the open panel.
#include "EditorFixture.h"
#include "game/cache/Cache.h"
#include "game/character/ButtonReset.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlasFull.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/state/GameData.h"

// Puts real layers behind the tool controls and follows a tap from the item through the layer's
// colour and picture to the reset button. SetUp adds the empty sprites and a reset button to the
// editor scene, and each test then registers its library files before starting the layer's set-up
// routine. One test binds a layer to a panel that already exists, the other lets the layer make
// its button and panel. Both let frames pass until the routine has ended before they touch the
// controls.
class EditorRoadTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Libraries cached by an earlier test could otherwise stand in for those this test adds
        // under the same path.
        Cache::ResetForTests();
        GameData::Level = 0;
        auto* empty = SceneObject::Create("Empty Sprites")->AddComponent<SceneEmptySprite>();
        empty->emptySprite = std::make_shared<Sprite>();
        empty->emptySprite->name = "empty";
        // Hair and other layers share one empty picture here.
        empty->emptyHair = empty->emptySprite;
        SceneObject* resetObject = SceneObject::Create("Reset", canvas);
        resetButton = resetObject->AddComponent<Button>();
        reset = resetObject->AddComponent<ButtonReset>();
    }
    void TearDown() override {
        Cache::ResetForTests();
        EditorFixture::TearDown();
    }

    // A full layer inside a body inside the character frame (the zoom moves the frame).
    LayerAtlasFull* MakeFullLayer(const std::string& _name) {
        SceneObject* frame = SceneObject::Create("Character Frame", canvas);
        SceneObject* body = SceneObject::Create("Body", frame);
        LayerAtlasFull* layer = nullptr;
        {
            BuildScope scope;
            SceneObject* o = SceneObject::Create(_name, body);
            o->AddComponent<Image>();
            layer = o->AddComponent<LayerAtlasFull>();
        }
        return layer;
    }
    static std::string Shown(const LayerAtlas* _layer) {
        // A layer without a sprite gives a readable text, so a failed comparison prints it instead
        // of reading through null.
        return _layer->CurrentSprite() ? _layer->CurrentSprite()->name : "(none)";
    }

    FixtureLibraries libs;
    Button* resetButton = nullptr;
    ButtonReset* reset = nullptr;
};

TEST_F(EditorRoadTest, TapInPreplacedPanelReachesTheLayerAndTheResetButton) {
    libs.Add("Libraries/Lips/Lips 1", FixtureLibraries::Range(0, 7));
    // Seven thumbnails against eight item slots in the panel: the count checked later comes from
    // the library, not from the slots.
    libs.Add("Libraries/Lips/Lips Thumbnails 1", FixtureLibraries::Range(1, 7));
    LayerAtlasFull* lips = MakeFullLayer("Lips");
    ToolButtonNew* button = PlacePreplaced("Slot 1", 8, 0);
    RoutineHandle h = lips->StartRoutine(lips->FeaturesMakeupSlicedInitialize(button, sound, nullptr, 0, -1));
    reset->RegisterLayer(lips);
    Frames(5);
    ASSERT_FALSE(h.IsRunning());
    EXPECT_EQ(lips->toolButtonNew.Get(), button);
    // The button was placed as "Slot 1" and takes the layer's name when the two are bound.
    EXPECT_EQ(button->Owner()->name, "Lips");
    // Called by hand once for the starting state. The later checks call nothing, so the layer's
    // own changes must update the button.
    reset->Check();
    EXPECT_FALSE(resetButton->Interactable());

    Tap(button->toggle.Get());
    ToolPanelNew* panel = button->panel.Get();
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(panel->count, 7);
    EXPECT_TRUE(panel->Blocked()) << "7 thumbnails on the first opening: the opening scroll";
    EXPECT_EQ(Sounds("button"), 1);

    Tap(panel->items[2].Get());
    EXPECT_EQ(lips->Color, 2);
    // Items count from 0 and the pictures from 1, so item 2 shows "s 3".
    EXPECT_EQ(Shown(lips), "s 3");
    EXPECT_TRUE(resetButton->Interactable());

    // Reset from elsewhere: the open panel follows without a new report.
    lips->SetDefaultValues();
    EXPECT_EQ(lips->Color, -1);
    for (auto& item : panel->items) EXPECT_FALSE(item->Selected());
    EXPECT_FALSE(resetButton->Interactable());

    lips->SetRandomValues();
    // Stops the test on a negative colour, which the cast below would turn into a huge index.
    ASSERT_GE(lips->Color, 0);
    EXPECT_TRUE(panel->items[static_cast<size_t>(lips->Color)]->Selected());
}

TEST_F(EditorRoadTest, DressupLayerMakesItsToolButtonAndPanel) {
    libs.Add("Libraries/Top/Top 1", FixtureLibraries::Range(0, 5));
    libs.Add("Libraries/Top/Top Thumbnails 1", FixtureLibraries::Range(1, 5));
    LayerAtlasFull* top = MakeFullLayer("Top");
    top->zoomID = 1;
    // The return type is spelled out because the lambda creates a ToolFeatures but has to hand it
    // over as the base type.
    Template<RunTimeToolButton> buttonTemplate([](SceneObject& _root) -> RunTimeToolButton* {
        _root.AddComponent<Toggle>();
        return _root.AddComponent<ToolFeatures>();
    });
    // Both panel templates are supplied, the plain one first. The layer starts at index 0 and
    // colour 3, which decides the item found marked when the panel opens.
    RoutineHandle h = top->StartRoutine(top->Initialize(PanelTemplate(false), PanelTemplate(true),
                                                        buttonTemplate, sound, Toolbar(), nullptr, 0, 3));
    reset->RegisterLayer(top);
    Frames(6);
    ASSERT_FALSE(h.IsRunning());
    auto* button = dynamic_cast<ToolFeatures*>(top->toolButton.Get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Owner()->name, "Top");
    // Toolbar() returns the bar made for the call above, so this compares against the same object.
    EXPECT_EQ(button->Owner()->Parent(), Toolbar()->Owner());

    Tap(button->toggle.Get());
    // Read only after the tap, since the panel exists just while the tool is open; closing it
    // leaves this reference null.
    ToolPanelFeatures* panel = button->panel.Get();
    ASSERT_NE(panel, nullptr);
    auto items = ItemsOf(panel->Owner());
    ASSERT_EQ(items.size(), 5u);
    // Item positions match colours, so the starting colour 3 marks the fourth of the five items.
    EXPECT_TRUE(items[3]->Selected()) << "the stored colour is marked";
    EXPECT_EQ(Sounds("button"), 1);

    Tap(items[1]);
    EXPECT_EQ(top->Color, 1);
    EXPECT_EQ(Shown(top), "s 2");
    EXPECT_TRUE(resetButton->Interactable());

    // The second press on the open tool zooms out and keeps the panel; the third closes it.
    Tap(button->toggle.Get());
    EXPECT_TRUE(button->IsOn());
    // The pointer is compared with the one from the first opening, so a panel closed and built
    // anew would not pass.
    EXPECT_EQ(button->panel.Get(), panel);
    Tap(button->toggle.Get());
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(button->panel.Get(), nullptr);
    EXPECT_EQ(top->Color, 1) << "closing keeps the choice";
}
