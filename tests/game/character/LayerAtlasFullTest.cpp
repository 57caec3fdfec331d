/*
 * Checks the full layer: how it shares items with a composite layer, clears exclusive ones, picks
 * burst anchors, loads libraries and thumbnails and zooms its stage. The fixture builds a small
 * set of linked layers, and a fake button keeps the callbacks it is given so that a test can call
 * them as a tap would. Set-up runs as a routine, so tests step frames until the loads have
 * finished before they read the button. Sprites are named by number, and item n is drawn by sprite
 * n + 1, because sprite 0 is the default.
 */
#include <set>

#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLite.h"
#include "game/character/LayerWorld.h"

namespace {
// Keeps what the layer passes in at set-up, so a test can compare the values and call the getters
// later. The composite fields keep their initial values unless InitializeComposite was the entry
// point used.
class FakeRunTimeButton : public RunTimeToolButton {
  public:
    std::vector<std::pair<int, int>> setIndexCalls;
    bool composite = false;
    int compositeCutoff = 0;
    ItemGetter defaultItem;
    ItemGetter defaultComposite;
    ChangeAction change;
    ChangeAction changeComposite;
    std::function<void(bool)> changeValue;
    std::function<void()> zoomOut;
    bool isZoomLayer = false;
    SpriteAtlasWrapperPtr thumbnails;
    std::string id;

    void SetIndex(int _index, int _compositeIndex) override {
        setIndexCalls.emplace_back(_index, _compositeIndex);
    }
    RunTimeToolButton* Initialize(RunTimeToolSetup _setup) override {
        thumbnails = std::move(_setup.thumbnails);
        defaultItem = std::move(_setup.defaultItem);
        change = std::move(_setup.changeAction);
        id = std::move(_setup.id);
        changeValue = std::move(_setup.changeValueAction);
        isZoomLayer = _setup.isZoomLayer;
        zoomOut = std::move(_setup.zoomOutAction);
        return this;
    }
    RunTimeToolButton* InitializeComposite(RunTimeToolSetup _setup,
                                           CompositeToolSection _composite) override {
        Initialize(std::move(_setup));
        composite = true;
        compositeCutoff = _composite.cutoff;
        defaultComposite = std::move(_composite.defaultItem);
        changeComposite = std::move(_composite.changeAction);
        return this;
    }
};

class LayerAtlasFullTest : public LayerWorld {
  protected:
    // The layer receives a template rather than a button, so the fake gets in through the function
    // that adds the component to the new object.
    Template<RunTimeToolButton> buttonTemplate{
        [](SceneObject& _o) -> RunTimeToolButton* { return _o.AddComponent<FakeRunTimeButton>(); }};

    // A "Top" full layer with a composite "Top Long" (cutoff 20) and an exclusive "Dress".
    struct Garments {
        LayerAtlasFull* top = nullptr;
        LayerAtlasFull* longTop = nullptr;
        LayerAtlasFull* dress = nullptr;
        LayerAtlasLite* collar = nullptr;
    };
    Garments MakeGarments() {
        libs.Add("Libraries/Top/Top 1", FixtureLibraries::Range(0, 10));
        libs.Add("Libraries/Top/Top 5", FixtureLibraries::Range(0, 10));
        libs.Add("Libraries/Top Long/Top Long 5", FixtureLibraries::Range(20, 30));
        libs.Add("Libraries/Dress/Dress 0", FixtureLibraries::Range(0, 5));
        Garments g;
        // Linked layers are made before "Top", because its set-up stores pointers to them.
        g.collar = MakeLayer<LayerAtlasLite>("Collar");
        g.longTop = MakeLayer<LayerAtlasFull>("Top Long");
        g.dress = MakeLayer<LayerAtlasFull>("Dress");
        // Index -1 reads "Dress 0" and item 2 is put on, so exclusive clearing has something to
        // take off.
        g.dress->Initialize(-1, 2);
        g.top = MakeLayer<LayerAtlasFull>("Top", [&](LayerAtlasFull& _l) {
            _l.compositeLayer = g.longTop;
            _l.compositeCutoff = 20;
            _l.exclusiveLayers = {g.dress};
            _l.colorToColorLinkedLayers = {g.collar};
            _l.particlesPosition1 = Anchor("P1", {10, 10});
        });
        return g;
    }
};
}  // namespace

TEST_F(LayerAtlasFullTest, CompositeLayerTakesTheUpperItemNumbers) {
    Garments g = MakeGarments();
    g.top->Initialize(0, 3);

    // 25 is past the cutoff of 20, so it goes to the composite, and Top keeps the 3 from
    // Initialize.
    g.top->SetColor(25, true);
    EXPECT_EQ(g.longTop->Color, 25);
    EXPECT_EQ(g.top->Color, 3) << "keeps its own item";
    EXPECT_EQ(g.dress->Color, 2) << "no exclusive clearing";
    EXPECT_TRUE(bursts.empty());
    EXPECT_FALSE(g.top->IsDefaultValue()) << "the composite has an item";

    // Cleared by hand so that the 5 checked below can only come from the next SetColor.
    g.collar->Color = -1;
    g.top->SetColor(5, true);
    EXPECT_EQ(g.top->Color, 5);
    EXPECT_EQ(Shown(g.top), "s 6");
    EXPECT_EQ(g.dress->Color, -1);
    EXPECT_EQ(g.dress->Index, -1);
    EXPECT_EQ(bursts.size(), 1u);
    EXPECT_EQ(g.collar->Color, 5) << "links applied";

    // The qualified name calls the base setter directly, without virtual dispatch, so Top's own
    // item goes and the composite's 25 stays. SetDefaultValues below resets both.
    g.top->LayerAtlas::SetColor(-1);
    EXPECT_FALSE(g.top->IsDefaultValue()) << "composite still has 25";
    g.top->SetDefaultValues();
    EXPECT_EQ(g.longTop->Color, -1);
    EXPECT_TRUE(g.top->IsDefaultValue());
}

TEST_F(LayerAtlasFullTest, ParticleAnchorsPerItem) {
    SceneObject* a1 = Anchor("A1", {100, 100});
    SceneObject* a2 = Anchor("A2", {200, 200});
    SceneObject* a3 = Anchor("A3", {300, 300});
    auto* gym = MakeLayer<LayerAtlasFull>("Gym", [&](LayerAtlasFull& _l) {
        _l.gymParticles = true;
        _l.particlesPosition1 = a1;
        _l.particlesPosition2 = a2;
        _l.particlesPosition3 = a3;
    });
    auto* ordinary = MakeLayer<LayerAtlasFull>("Ordinary", [&](LayerAtlasFull& _l) {
        _l.particles1Cutoff = 10;
        _l.particles2Cutoff = 20;
        _l.particlesPosition1 = a1;
        _l.particlesPosition2 = a2;
        _l.particlesPosition3 = a3;
    });
    auto* plain = MakeLayer<LayerAtlasFull>("Plain", [&](LayerAtlasFull& _l) {
        _l.particlesPosition1 = a1;
        _l.particlesPosition2 = a2;
    });
    // The expected positions are read from the anchors themselves, since a world position need not
    // equal the offset the anchor was made with.
    const float x1 = a1->Rect().WorldPosition().x, x2 = a2->Rect().WorldPosition().x,
                x3 = a3->Rect().WorldPosition().x;
    struct Case {
        LayerAtlasFull* layer;
        int item;
        std::vector<float> xs;
    };
    // The gym layer picks anchors per item: 7 bursts at all three, 8 at the first and third, while
    // 0, -1 and 12 fall to the first. The ordinary layer goes by its cutoffs, with 10 and 20
    // already belonging to the next anchor. With no cutoffs set, even item 500 stays at the first.
    const Case cases[] = {
        {gym, 3, {x1, x2}},   {gym, 7, {x1, x2, x3}}, {gym, 8, {x1, x3}},   {gym, 9, {x2}},
        {gym, 10, {x3}},      {gym, 11, {x3}},        {gym, 0, {x1}},       {gym, -1, {x1}},
        {gym, 12, {x1}},      {ordinary, 9, {x1}},    {ordinary, 10, {x2}}, {ordinary, 19, {x2}},
        {ordinary, 20, {x3}}, {plain, 500, {x1}},
    };
    for (const Case& c : cases) {
        bursts.clear();
        c.layer->CreateParticles(c.item);
        std::vector<float> xs;
        for (auto& b : bursts) {
            xs.push_back(b.position.x);
            EXPECT_EQ(b.size, 0);
            EXPECT_EQ(b.distance, 0);
        }
        // The vectors are compared in order, so the anchors must burst first to third.
        EXPECT_EQ(xs, c.xs) << c.layer->Name() << " item " << c.item;
    }
}

TEST_F(LayerAtlasFullTest, FeaturesInitializationSwapsReversedPairsAndBindsTheButton) {
    libs.Add("Libraries/Brows/Brows 4", FixtureLibraries::Range(0, 8));
    libs.Add("Libraries/Brows/Brows 6", FixtureLibraries::Range(0, 8));
    libs.Add("Libraries/Brows/Brows Thumbnails 4", {1, 2});
    struct Case {
        bool reverse;
        int index;
        int color;
    };
    // The routine gets 3 and 5 both times: with reverseSaving they become Index 5 and Color 3,
    // otherwise Index 3 and Color 5.
    for (const Case& c : {Case{true, 5, 3}, Case{false, 3, 5}}) {
        auto* button = SceneObject::Create("Slot")->AddComponent<FakePreplacedButton>();
        auto* layer =
            MakeLayer<LayerAtlasFull>("Brows", [&](LayerAtlasFull& _l) { _l.reverseSaving = c.reverse; });
        RoutineHandle h =
            layer->StartRoutine(layer->FeaturesMakeupSlicedInitialize(button, nullptr, nullptr, 3, 5));
        // No frame has passed yet, so the pair must be set before the routine first waits.
        EXPECT_EQ(layer->Index, c.index);
        EXPECT_EQ(layer->Color, c.color);
        EXPECT_FALSE(button->initialized) << "one frame passes before the button";
        Frames(3);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(layer->toolButtonNew.Get(), button);
        EXPECT_EQ(button->Owner()->name, "Brows");
        EXPECT_EQ(button->defaultItem(), c.color);
        // Without a composite layer the cutoff is the largest int, so ordinary item numbers stay
        // with the layer itself, and there is no composite action.
        EXPECT_EQ(button->compositeCutoff, 2147483647);
        EXPECT_FALSE(button->compositeChangeAction);
        // Index 3 reads the "4" sets, the one number for which thumbnails were added; Index 5 has
        // none to compare.
        if (c.index == 3) {
            ASSERT_NE(button->thumbnails, nullptr);
            EXPECT_EQ(button->thumbnails->Library(), libs.Find("Libraries/Brows/Brows Thumbnails 4"));
        }
        button->changeAction(1, true);
        EXPECT_EQ(layer->Color, 1);
        EXPECT_EQ(bursts.size(), 0u) << "no anchor, no burst";
    }
}

TEST_F(LayerAtlasFullTest, FeaturesInitializationSplitsAColourPastTheCutoff) {
    Garments g = MakeGarments();
    auto* button = SceneObject::Create("Slot")->AddComponent<FakePreplacedButton>();
    // Item 25 passes the cutoff of 20, so Top is left at -1 and the composite gets 25, while Index
    // 4 goes to both.
    g.top->StartRoutine(g.top->FeaturesMakeupSlicedInitialize(button, nullptr, nullptr, 4, 25));
    EXPECT_EQ(g.top->Index, 4);
    EXPECT_EQ(g.top->Color, -1);
    EXPECT_EQ(g.longTop->Index, 4);
    EXPECT_EQ(g.longTop->Color, 25);
    Frames(3);
    EXPECT_EQ(button->compositeCutoff, 20);
    EXPECT_EQ(button->compositeDefaultItem(), 25);
    button->compositeChangeAction(22, false);
    EXPECT_EQ(g.longTop->Color, 22) << "the composite's own setter";
}

TEST_F(LayerAtlasFullTest, DressupInitializationLoadsBothLayersAndMakesTheButton) {
    Garments g = MakeGarments();
    libs.Add("Libraries/Top/Top Thumbnails 5", {1, 2, 3});
    g.top->zoomID = 2;
    RoutineHandle h =
        g.top->StartRoutine(g.top->Initialize({}, {}, buttonTemplate, nullptr, nullptr, nullptr, 4, 25));
    Frames(4);
    ASSERT_FALSE(h.IsRunning());
    EXPECT_EQ(g.top->Index, 4);
    EXPECT_EQ(g.top->Color, -1);
    EXPECT_EQ(g.longTop->Index, 4);
    EXPECT_EQ(g.longTop->Color, 25);
    EXPECT_EQ(Shown(g.longTop), "s 26");
    EXPECT_EQ(g.top->thumbnails->Library(), libs.Find("Libraries/Top/Top Thumbnails 5"));
    auto* button = dynamic_cast<FakeRunTimeButton*>(g.top->toolButton.Get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->composite);
    EXPECT_EQ(button->compositeCutoff, 20);
    EXPECT_EQ(button->Owner()->name, "Top");
    EXPECT_TRUE(button->isZoomLayer);
    EXPECT_EQ(button->defaultComposite(), 25);
    EXPECT_EQ(libs.SyncLoads("Libraries/Top/Top 5"), 0) << "set-up never loads synchronously";

    // Randomize: no burst, the button learns the new choice.
    g.top->SetRandomValues();
    EXPECT_TRUE(bursts.empty());
    ASSERT_FALSE(button->setIndexCalls.empty());
    // The button hears both numbers: the new item of Top and the composite's 25, which randomizing
    // leaves alone.
    EXPECT_EQ(button->setIndexCalls.back(), std::make_pair(g.top->Color, 25));
    // "Top 5" holds 11 sprites, 0 to 10; sprite 0 is the default, so the items on offer are 0 to
    // 9.
    EXPECT_GE(g.top->Color, 0);
    EXPECT_LE(g.top->Color, 9);
}

TEST_F(LayerAtlasFullTest, ThumbnailsFollowTheIndexAndSurviveAMissingSet) {
    libs.Add("Libraries/Nails/Nails 1", {0});
    libs.Add("Libraries/Nails/Nails 2", {0});
    libs.Add("Libraries/Nails/Nails Lite Thumbnails 1", {1});
    auto* layer = MakeLayer<LayerAtlasFull>("Nails", [](LayerAtlasFull& _l) { _l.liteLibrary = true; });
    layer->SetIndex(0);
    auto first = layer->thumbnails;
    ASSERT_NE(first, nullptr);
    layer->SetIndex(1);
    EXPECT_EQ(layer->thumbnails, first) << "no thumbnails at the new path: the old icons stay";
    // The library path is unchanged here, yet the thumbnails are asked for again, which makes the
    // second request.
    layer->SetIndex(1);
    EXPECT_EQ(libs.SyncLoads("Libraries/Nails/Nails Lite Thumbnails 2"), 2) << "thumbnails load every time";

    layer->StartRoutine(layer->LoadThumbnails());
    Frames(1);
    EXPECT_EQ(layer->thumbnails, nullptr) << "the frame-spread load leaves none";

    // A tool button holds the set it was given: a new library refills that very set, so the
    // button's panel shows the new icons.
    libs.Add("Libraries/Nails/Nails 3", {0});
    libs.Add("Libraries/Nails/Nails Lite Thumbnails 3", {1, 2});
    layer->SetIndex(0);
    SpriteAtlasWrapperPtr held = layer->thumbnails;
    ASSERT_NE(held, nullptr);
    layer->SetIndex(2);
    EXPECT_EQ(layer->thumbnails, held);
    EXPECT_EQ(held->Library(), libs.Find("Libraries/Nails/Nails Lite Thumbnails 3"));
    EXPECT_EQ(held->Length(), 2);

    struct Case {
        const char* custom;
        bool lite;
        bool solo;
        const char* path;
    };
    // Index 2 gives number 3. A custom name replaces both the folder and the file name, lite adds
    // a word, and the solo form drops the number.
    for (const Case& c : {Case{"", false, false, "Libraries/Nails/Nails Thumbnails 3"},
                          Case{"Hands", true, false, "Libraries/Hands/Hands Lite Thumbnails 3"},
                          Case{"", false, true, "Libraries/Nails/Nails Thumbnails"}}) {
        layer->thumbnailsCustomName = c.custom;
        layer->liteLibrary = c.lite;
        layer->soloThumbnailIndex = c.solo;
        // Assigned directly, because only the path is wanted and SetIndex would load.
        layer->Index = 2;
        EXPECT_EQ(layer->ThumbnailPath(), c.path);
    }
}

TEST_F(LayerAtlasFullTest, ZoomStopsTheRunningTweensAndMovesTheGrandparent) {
    SceneObject* stage = SceneObject::Create("Stage");
    stage->Rect().extraSize = {1280, 0};
    SceneObject* body = SceneObject::Create("Body", stage);
    // The layer's parent is Body, whose parent is Stage, so Stage is what the zoom moves.
    auto* layer = MakeLayer<LayerAtlasFull>("Eyes", {}, body);
    layer->SetZoomOn(1);
    RunSeconds(0.1f);
    const Vec2 midSize = stage->Rect().extraSize;
    EXPECT_GT(midSize.x, 1280.f);
    EXPECT_LT(midSize.x, 1680.f);

    // A copy of the handle is kept, because the next zoom puts its own tween in the member.
    Tween first = layer->zoomSizeDelta;
    layer->SetZoomOn(2);
    EXPECT_FALSE(first.IsActive()) << "the running zoom is killed";
    EXPECT_EQ(stage->Rect().extraSize, midSize) << "where it stood";
    EXPECT_FLOAT_EQ(layer->zoomSizeDelta.Duration(), 0.2f);
    RunSeconds(0.3f);
    EXPECT_EQ(stage->Rect().anchorOffset, Vec2(100, 400));
    EXPECT_FLOAT_EQ(stage->Rect().extraSize.x, midSize.x) << "the width it had at the call";
    EXPECT_FLOAT_EQ(stage->Rect().extraSize.y, 800);

    layer->SetZoomOn(0);
    RunSeconds(0.05f);
    layer->SetZoomOn(9);
    const Vec2 stopped = stage->Rect().anchorOffset;
    // A tween still running would move the stage in this time, which is how the stop is shown.
    RunSeconds(0.3f);
    EXPECT_EQ(stage->Rect().anchorOffset, stopped) << "an unknown preset only stops the zoom";
    EXPECT_FALSE(layer->zoomAnchoredPosition.IsActive());
    EXPECT_FALSE(layer->zoomSizeDelta.IsActive());
}
