/*
 * Checks what plain layers do with their two numbers: Index chooses a library and Color an item in
 * it. In paths and sprite names the number is one higher, so -1 becomes 0, the default. Tests add
 * libraries first, then drive a layer and read the load counts to tell whether a library came from
 * a read at once, a read over frames or the cache. Calls on linked layers are followed through a
 * journal that the noting layers share by a static pointer, set in SetUp and cleared in TearDown.
 */
#include <algorithm>

#include "game/character/LayerAtlasLite.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerWorld.h"
#include "platform/core/Random.h"

namespace {
// A plain layer that notes every Initialize it receives.
class NotingLayer : public LayerAtlasReadOnly {
  public:
    // One pointer serves all NotingLayers, so layers created by type need no argument; null turns
    // the noting off.
    static inline std::vector<std::string>* Journal = nullptr;
    void Initialize(int _index, int _color) override {
        // Noted before the base call, so a layer stands in the journal ahead of the layers it
        // passes values on to.
        if (Journal)
            Journal->push_back(Name() + "(" + std::to_string(_index) + "," + std::to_string(_color) + ")");
        LayerAtlasReadOnly::Initialize(_index, _color);
    }
};

class LayerAtlasTest : public LayerWorld {
  protected:
    std::vector<std::string> journal;
    void SetUp() override {
        LayerWorld::SetUp();
        NotingLayer::Journal = &journal;
    }
    void TearDown() override {
        // Cleared before the world goes, because the pointer is static and would otherwise outlive
        // the journal, a member of this fixture.
        NotingLayer::Journal = nullptr;
        LayerWorld::TearDown();
    }
};
}  // namespace

TEST_F(LayerAtlasTest, FreshLayerIsAtItsDefault) {
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");
    EXPECT_EQ(layer->Index, -1);
    EXPECT_EQ(layer->Color, -1);
    EXPECT_TRUE(layer->IsDefaultValue());
    EXPECT_EQ(layer->library, nullptr);
    EXPECT_EQ(layer->image.Get(), layer->GetComponent<Image>());
}

TEST_F(LayerAtlasTest, LibraryPaths) {
    struct Case {
        const char* name;
        const char* location;
        const char* custom;
        bool solo;
        int index;
        const char* path;     // LibraryPath for the current Index
        const char* atIndex;  // GetLibraryPathAtIndex(2)
        const char* custom2;  // GetCustomLibraryPath("Libraries/Dressup/", 2)
    };
    // The number is Index + 1, so 2 gives 3 and -1 gives 0. A solo layer drops it from its own
    // path but not from the two paths asked for by index. The custom name replaces folder and file
    // name alike, and the last case needs a sum wider than a 32-bit int: 2147483647 + 1 must come
    // out as 2147483648.
    const Case cases[] = {
        {"Hair", "Libraries/", "", false, 2, "Libraries/Hair/Hair 3", "Libraries/Hair/Hair 3",
         "Libraries/Dressup/Hair/Hair 3"},
        {"Hair", "Libraries/", "", false, -1, "Libraries/Hair/Hair 0", "Libraries/Hair/Hair 3",
         "Libraries/Dressup/Hair/Hair 3"},
        {"Hair", "Libraries/", "", true, 4, "Libraries/Hair/Hair", "Libraries/Hair/Hair 3",
         "Libraries/Dressup/Hair/Hair 3"},
        {"Hair Back", "Libraries/", "Hair", false, 0, "Libraries/Hair/Hair 1", "Libraries/Hair/Hair 3",
         "Libraries/Dressup/Hair/Hair 3"},
        {"Top", "Libraries/Level/", "", false, 9, "Libraries/Level/Top/Top 10", "Libraries/Level/Top/Top 3",
         "Libraries/Dressup/Top/Top 3"},
        {"Big", "L/", "", false, 2147483647, "L/Big/Big 2147483648", "L/Big/Big 3",
         "Libraries/Dressup/Big/Big 3"},
    };
    for (const Case& c : cases) {
        auto* layer = MakeLayer<LayerAtlasReadOnly>(c.name, [&](LayerAtlasReadOnly& _l) {
            _l.libraryLocation = c.location;
            _l.libraryCustomName = c.custom;
            _l.soloIndex = c.solo;
        });
        layer->Index = c.index;
        EXPECT_EQ(layer->LibraryPath(), c.path);
        EXPECT_EQ(layer->GetLibraryPathAtIndex(2), c.atIndex);
        EXPECT_EQ(layer->GetCustomLibraryPath("Libraries/Dressup/", 2), c.custom2);
    }
}

TEST_F(LayerAtlasTest, LiteLayerCarriesItsItemInIndex) {
    // One sprite per library is enough, since a lite layer's item picks the library and sprite 0
    // is what gets drawn.
    for (int i = 0; i <= 6; ++i) libs.Add("Libraries/Nails/Nails " + std::to_string(i), {0});
    auto* layer =
        MakeLayer<LayerAtlasReadOnly>("Nails", [](LayerAtlasReadOnly& _l) { _l.liteLibrary = true; });

    layer->SetColor(4);
    EXPECT_EQ(layer->Index, 4);
    EXPECT_EQ(layer->Color, -1);
    EXPECT_EQ(layer->library->Library(), libs.Find("Libraries/Nails/Nails 5"));
    EXPECT_EQ(Shown(layer), "s 0");
    EXPECT_FALSE(layer->IsDefaultValue());

    layer->SetColor(-1);
    EXPECT_EQ(layer->Index, -1);
    EXPECT_EQ(layer->library->Library(), libs.Find("Libraries/Nails/Nails 0"));
    EXPECT_TRUE(layer->IsDefaultValue());

    libs.loadOrder.clear();
    // Index 2 is applied first and reads "Nails 3"; item 5 then takes its place in Index and reads
    // "Nails 6".
    layer->Initialize(2, 5);
    EXPECT_EQ(layer->Index, 5);
    EXPECT_EQ(layer->Color, -1);
    EXPECT_EQ(libs.loadOrder,
              (std::vector<std::string>{"Libraries/Nails/Nails 3", "Libraries/Nails/Nails 6"}));
    // The saved form of a lite layer (item in Index, Color -1) loads back as that item; passed to
    // Initialize as it stands (a link, a reset), Color -1 clears the layer.
    EXPECT_EQ(layer->PairFromSave(5, -1), std::make_pair(5, 5));
    EXPECT_EQ(layer->PairFromSave(-1, -1), std::make_pair(-1, -1));
    layer->Initialize(5, -1);
    EXPECT_EQ(layer->Index, -1);
    EXPECT_TRUE(layer->IsDefaultValue());
}

// What a scene names ahead of a layer (its naming's library for a saved record) is what the layer
// then loads for that record, for each kind of numbering.
TEST_F(LayerAtlasTest, ASavedRecordLoadsTheLibraryItsNamingSays) {
    struct Case {
        bool lite, levelLocked;
        int savedIndex, savedColor;
        const char* loaded;
    };
    // Each row turns a saved pair into the number in the path. An ordinary 2 gives 3; a lite pair
    // 5, -1 gives 6 because the item sits in Index; a lite 2, 4 gives 5 because the colour is the
    // item; a level-locked layer takes level 3 and gives 4 whatever index was saved.
    const Case cases[] = {
        {false, false, 2, 4, "Libraries/Nails/Nails 3"},   {true, false, 5, -1, "Libraries/Nails/Nails 6"},
        {true, false, 2, 4, "Libraries/Nails/Nails 5"},    {false, true, 1, 4, "Libraries/Nails/Nails 4"},
        {false, false, -1, -1, "Libraries/Nails/Nails 0"},
    };
    for (int i = 0; i <= 6; ++i) libs.Add("Libraries/Nails/Nails " + std::to_string(i), {0, 1, 2, 3, 4, 5});
    GameData::Level = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loaded) + (c.lite ? " lite" : "") +
                     (c.levelLocked ? " level-locked" : ""));
        auto* layer = MakeLayer<LayerAtlasReadOnly>("Nails", [&](LayerAtlasReadOnly& _l) {
            _l.liteLibrary = c.lite;
            _l.levelLocked = c.levelLocked;
        });
        const LayerLibraryNaming naming = layer->Naming();
        EXPECT_EQ(naming.PathAt(naming.IndexShownFromSave(c.savedIndex, c.savedColor, GameData::Level)),
                  c.loaded);
        ASSERT_TRUE(layer->ShowRecordAtOnce(c.savedIndex, c.savedColor));
        ASSERT_TRUE(layer->library);
        EXPECT_EQ(layer->library->Library(), libs.Find(c.loaded));
    }
}

TEST_F(LayerAtlasTest, AColourLinkedLiteLayerIsClearedWhenItsSourceResets) {
    for (int i = 0; i <= 6; ++i) libs.Add("Libraries/Nails/Nails " + std::to_string(i), {0});
    libs.Add("Libraries/Hands/Hands 0", {0, 1, 2, 3, 4});
    auto* nails =
        MakeLayer<LayerAtlasReadOnly>("Nails", [](LayerAtlasReadOnly& _l) { _l.liteLibrary = true; });
    auto* hands = MakeLayer<LayerAtlasReadOnly>("Hands");
    hands->colorToColorLinkedLayers.emplace_back(nails);
    hands->SetColor(3);
    // Nails receives the 3 as its item and, being lite, keeps it in Index; the later reset passes
    // on -1, which clears it.
    hands->UpdateLinkedLayers();
    EXPECT_EQ(nails->Index, 3) << "the lite layer follows as an item";
    hands->SetDefaultValues();
    EXPECT_EQ(nails->Index, -1) << "and goes when its source goes";
    EXPECT_TRUE(nails->IsDefaultValue());
}

TEST_F(LayerAtlasTest, LevelLockedLayerUsesTheLevelAndItsOwnDefaultSprite) {
    libs.Add("Libraries/Top/Top 4", {1, 2});
    GameData::Level = 3;
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Top", [](LayerAtlasReadOnly& _l) {
        _l.levelLocked = true;
        _l.levelLockedDefaultSprite = Named("level default");
    });
    // The 0 passed in gives way to the level, 3, so the library read is number 4.
    layer->SetIndex(0);
    EXPECT_EQ(layer->Index, 3);
    EXPECT_EQ(libs.SyncLoads("Libraries/Top/Top 4"), 1);
    // The library was added without a sprite 0, so the picture can come only from the layer's own
    // default.
    layer->SetColor(-1);
    EXPECT_EQ(Shown(layer), "level default");
    layer->SetColor(1);
    EXPECT_EQ(Shown(layer), "s 2");
}

TEST_F(LayerAtlasTest, ImmediateLoadsAreSkippedForAnUnchangedPath) {
    libs.Add("Libraries/Eyes/Eyes 1", {1, 2});
    libs.Add("Libraries/Mole/Mole", {0});
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");
    auto* solo = MakeLayer<LayerAtlasReadOnly>("Mole", [](LayerAtlasReadOnly& _l) { _l.soloIndex = true; });

    layer->SetIndex(0);
    layer->SetIndex(0);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 1"), 1);
    layer->Reset();
    layer->SetIndex(0);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 1"), 2) << "Reset forgets the last path";

    solo->SetIndex(2);
    solo->SetIndex(5);
    EXPECT_EQ(libs.SyncLoads("Libraries/Mole/Mole"), 1) << "a solo path carries no number";
    EXPECT_EQ(solo->GetLibraryPathAtIndex(2), "Libraries/Mole/Mole 3");

    // Nothing at the path: no library, the fallback is drawn, and the same path is not asked again.
    layer->SetIndex(7);
    EXPECT_EQ(layer->library, nullptr);
    layer->SetColor(2);
    EXPECT_EQ(Shown(layer), "empty");
    layer->SetIndex(7);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 8"), 1);

    // A library the cache holds is taken from there, not read again.
    auto cached = std::make_shared<SpriteAtlasWrapper>(libs.Add("Libraries/Eyes/Eyes 4", {1}));
    Cache::TryAdd("Libraries/Eyes/Eyes 4", cached);
    layer->SetIndex(3);
    EXPECT_EQ(layer->library, cached);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 4"), 0);
}

TEST_F(LayerAtlasTest, MissingItemSpriteDrawsNothing) {
    libs.Add("Libraries/Eyes/Eyes 0", {0, 1});
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");
    layer->Initialize(-1, 0);
    EXPECT_EQ(Shown(layer), "s 1");
    // Item 5 wants sprite 6, and the library ends at 1. With a library in place the result is
    // null, not the fallback drawn when there is no library.
    layer->SetColor(5);
    EXPECT_EQ(layer->CurrentSprite(), nullptr);
    layer->SetColor(-1);
    EXPECT_EQ(Shown(layer), "s 0");
}

TEST_F(LayerAtlasTest, FrameSpreadLoadUsesTheCacheAtOnceAndWaitsOtherwise) {
    libs.Add("Libraries/Eyes/Eyes 1", {1});
    libs.Add("Libraries/Eyes/Eyes 2", {1});
    // The cached wrapper holds a library from another path, so finding it on the layer proves that
    // the cache was used and not the source.
    auto cached = std::make_shared<SpriteAtlasWrapper>(libs.Add("Cached", {1}));
    Cache::TryAdd("Libraries/Eyes/Eyes 1", cached);
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");

    layer->Index = 0;
    RoutineHandle h = layer->StartRoutine(layer->SlicedLoadLibrary());
    EXPECT_FALSE(h.IsRunning()) << "a cached path finishes in the frame it starts";
    EXPECT_EQ(layer->library, cached);
    EXPECT_EQ(libs.TotalLoads(), 0);

    layer->Index = 1;
    h = layer->StartRoutine(layer->SlicedLoadLibrary());
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 2"), 0) << "never a synchronous load";
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(layer->library->Library(), libs.Find("Libraries/Eyes/Eyes 2"));
    EXPECT_EQ(Cache::Find("Libraries/Eyes/Eyes 2"), nullptr) << "plain layers do not feed the cache";

    // Nothing at the path: the library stays, the path is remembered.
    auto before = layer->library;
    layer->Index = 5;
    layer->StartRoutine(layer->SlicedLoadLibrary());
    Frames(1);
    EXPECT_EQ(layer->library, before);
    EXPECT_EQ(layer->lastPath, "Libraries/Eyes/Eyes 6");
    // A path already tried is not asked again, though it gave nothing, so the count stays at 1.
    layer->StartRoutine(layer->SlicedLoadLibrary());
    EXPECT_EQ(libs.AsyncLoads("Libraries/Eyes/Eyes 6"), 1);
}

TEST_F(LayerAtlasTest, BaseLiteInitializeSetsThePairDirectlyAndDraws) {
    libs.Add("Libraries/Top/Top 3", {1, 2, 3});
    GameData::Level = 5;
    auto* linked = MakeLayer<NotingLayer>("Linked");
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Top", [&](LayerAtlasReadOnly& _l) {
        // With the lock applied, level 5 would read "Top 6"; the routine keeps Index 2 and reads
        // "Top 3".
        _l.levelLocked = true;
        _l.colorToColorLinkedLayers = {linked};
    });
    layer->StartRoutine(layer->BaseLiteInitialize(2, 1));
    EXPECT_EQ(layer->Index, 2) << "no level lock";
    Frames(1);
    EXPECT_EQ(Shown(layer), "s 2");
    EXPECT_TRUE(journal.empty()) << "no links";
}

TEST_F(LayerAtlasTest, LinksReachIndexLinkedLayersBeforeColourLinkedOnes) {
    auto* c1 = MakeLayer<NotingLayer>("C1");
    auto* i1 = MakeLayer<NotingLayer>("I1");
    auto* i2 = MakeLayer<NotingLayer>("I2");
    auto* source = MakeLayer<NotingLayer>("Source", [&](NotingLayer& _l) {
        _l.colorToColorLinkedLayers = {c1};
        // The null between the two layers checks that an empty entry is skipped and the rest still
        // served.
        _l.colorToIndexLinkedLayers = {i1, nullptr, i2};
    });
    // Each linked layer keeps the number that the link does not carry: I1 keeps Color 7 and C1
    // keeps Index 4, which the journal shows next to the 3 from the source.
    i1->Color = 7;
    c1->Index = 4;
    // Switched off here, so that the journal holds nothing but the calls made by
    // UpdateLinkedLayers.
    NotingLayer::Journal = nullptr;
    source->SetColor(3);
    NotingLayer::Journal = &journal;
    source->UpdateLinkedLayers();
    EXPECT_EQ(journal, (std::vector<std::string>{"I1(3,7)", "I2(3,-1)", "C1(4,3)"}));
    EXPECT_EQ(i1->Index, 3);
    EXPECT_EQ(c1->Color, 3);
}

TEST_F(LayerAtlasTest, LinkCycleIsCutWithAnError) {
    auto* a = MakeLayer<NotingLayer>("A");
    auto* b = MakeLayer<NotingLayer>("B", [&](NotingLayer& _l) { _l.colorToColorLinkedLayers = {a}; });
    a->colorToColorLinkedLayers = {b};
    // A passes 2 to B, and B passes it back to A. Without the cut the two would call each other
    // until the stack ran out.
    a->Initialize(-1, 2);
    EXPECT_EQ(b->Color, 2);
    EXPECT_TRUE(LogContains("Link cycle"));
}

TEST_F(LayerAtlasTest, RandomValuesCoverTheOfferedItemsOnly) {
    libs.Add("Libraries/Eyes/Eyes 0", FixtureLibraries::Range(0, 5));  // 6 sprites: items 0..4
    libs.Add("Libraries/Tiny/Tiny 0", {0});
    struct Case {
        const char* name;
        bool lite;
        int length;
        int lowest;
        int highest;
    };
    // Eyes has six sprites, and the first is the default, which leaves items 0 to 4. A lite layer
    // has no sprites to count and goes by libraryLength, so 10 gives 0 to 9.
    const Case cases[] = {{"Eyes", false, 0, 0, 4}, {"Nails", true, 10, 0, 9}};
    for (const Case& c : cases) {
        auto* layer = MakeLayer<LayerAtlasReadOnly>(c.name, [&](LayerAtlasReadOnly& _l) {
            _l.liteLibrary = c.lite;
            _l.libraryLength = c.length;
        });
        layer->Initialize(-1, -1);
        int lo = 1000, hi = -1000;
        // With ten items drawn evenly, the chance that 400 draws miss a given one is 0.9 to the
        // power 400, about 5 in 10^19, so both ends turn up.
        for (int i = 0; i < 400; ++i) {
            layer->SetRandomValues();
            lo = std::min(lo, layer->CurrentItem());
            hi = std::max(hi, layer->CurrentItem());
            if (c.lite) {
                ASSERT_EQ(layer->Color, -1);
            }
        }
        EXPECT_EQ(lo, c.lowest) << c.name;
        EXPECT_EQ(hi, c.highest) << c.name;
    }

    // Nothing to offer (one sprite, no library, lite of length 0): the layer stays as it is.
    auto* tiny = MakeLayer<LayerAtlasReadOnly>("Tiny");
    auto* none = MakeLayer<LayerAtlasReadOnly>("None");
    auto* lite = MakeLayer<LayerAtlasReadOnly>("Lite", [](LayerAtlasReadOnly& _l) { _l.liteLibrary = true; });
    for (LayerAtlas* l :
         {static_cast<LayerAtlas*>(tiny), static_cast<LayerAtlas*>(none), static_cast<LayerAtlas*>(lite)}) {
        l->Index = -1;
        l->Color = -1;
        l->SetRandomValues();
        EXPECT_TRUE(l->IsDefaultValue()) << l->Name();
    }
}

TEST_F(LayerAtlasTest, ColourChangesRecheckTheResetButton) {
    auto* reset = SceneObject::Create("Reset")->AddComponent<ButtonReset>();
    auto* button = reset->Owner()->AddComponent<Button>();
    reset->button.Reset(button);
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Eyes");
    reset->RegisterLayer(layer);
    // The button is checked with no call on the reset component in between, so the layer itself
    // must set off the recheck.
    layer->SetColor(3);
    EXPECT_TRUE(button->Interactable());
    layer->SetDefaultValues();
    EXPECT_FALSE(button->Interactable());
}

TEST_F(LayerAtlasTest, DefaultValuesRedrawAndReapplyLinksEvenAtTheDefault) {
    auto* linked = MakeLayer<NotingLayer>("Linked");
    auto* layer = MakeLayer<LayerAtlasReadOnly>(
        "Eyes", [&](LayerAtlasReadOnly& _l) { _l.colorToColorLinkedLayers = {linked}; });
    // The layer already stands at -1, so a redraw skipped as unchanged would leave this sprite in
    // place.
    layer->image->sprite = Named("stale");
    layer->SetDefaultValues();
    EXPECT_EQ(Shown(layer), "empty") << "no library: the fallback";
    EXPECT_EQ(journal, (std::vector<std::string>{"Linked(-1,-1)"}));
}

// A library the cache does not keep (another skin tone, another hair colour) is read on the worker:
// the tap's frame decodes nothing, she keeps what she wore until the library is in, and only the
// last one asked for is shown.
TEST_F(LayerAtlasTest, AnOnDemandLibraryShowsWhenItArrivesAndTheOldPictureStaysUntilThen) {
    OnDemandFamily("Libraries/Nose/Nose", 3);
    // Two frames per read leave one frame in between, in which the old picture can be checked.
    libs.asyncFrames = 2;
    auto* layer = MakeLayer<LayerAtlasReadOnly>("Nose");
    layer->Initialize(0, 1);
    ASSERT_EQ(Shown(layer), "s 2");

    // Index 1 asks for "Nose 2", whose sprites are named with t, so a picture shows which library
    // it came from.
    layer->Initialize(1, 0);
    EXPECT_EQ(libs.SyncLoads("Libraries/Nose/Nose 2"), 0) << "nothing decoded in the tap's frame";
    EXPECT_EQ(Shown(layer), "s 2") << "no blank, no mix: what she wore";
    EXPECT_TRUE(LayerAtlas::LibrariesArriving());
    Frames(1);
    EXPECT_EQ(Shown(layer), "s 2");
    // The pick replaces item 0 before the read ends, so the arrival draws "t 2" and not "t 1".
    layer->SetColor(1);
    EXPECT_EQ(Shown(layer), "s 2") << "an item picked meanwhile waits for its library too";
    Frames(1);
    EXPECT_EQ(Shown(layer), "t 2");
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());
    EXPECT_EQ(Cache::Find("Libraries/Nose/Nose 2"), layer->library) << "shared while shown";

    // Two asked in quick turn: the later one wins even though both arrive.
    layer->Initialize(2, 1);
    Frames(1);
    // "Nose 3" has had one of its two frames by now, so its read ends after this choice and within
    // the three frames below.
    layer->Initialize(0, 1);
    EXPECT_EQ(Shown(layer), "s 2") << "a library read at once is drawn at once";
    Frames(3);
    EXPECT_EQ(Shown(layer), "s 2") << "the late arrival of Nose 3 is not shown";
    EXPECT_EQ(layer->library->Library(), libs.Find("Libraries/Nose/Nose 1"));
    EXPECT_EQ(Cache::Find("Libraries/Nose/Nose 2"), nullptr) << "let go once nobody shows it";

    // A load over frames of the path already on its way waits for it instead of dropping it.
    layer->Initialize(1, 0);
    RoutineHandle sliced = layer->StartRoutine(layer->SlicedLoadLibrary());
    Frames(3);
    EXPECT_FALSE(sliced.IsRunning());
    EXPECT_EQ(Shown(layer), "t 1");
    // The first visit to "Nose 2" made one read and this one makes the second; a routine that did
    // not join the read under way would make it three.
    EXPECT_EQ(libs.AsyncLoads("Libraries/Nose/Nose 2"), 2) << "read once more, not twice more";
}
