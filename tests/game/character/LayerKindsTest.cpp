/*
 * Tests how the layer kinds find their library, pick a sprite from it and draw it, and how a
 * change travels through linked layers. Each test builds its layers with MakeLayer, whose callback
 * fills the fields before Awake, drives them with calls such as Initialize, SetColor or
 * SwitchLibrary, and steps the world with Frames where a load takes time. Results are read from
 * sprite names, from the load counters of libs and from the static Cache, which the fixture resets
 * around each test. Indexes and colours count from 0 but library paths and most fixture sprites
 * from 1, so index 2 means "Lips 3" and colour 2 shows "s 3".
 */
#include <set>
#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlasLite.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasPresentWithButton.h"
#include "game/character/LayerAtlasStatic.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/character/LayerWorld.h"

namespace {
class LayerKindsTest : public LayerWorld {
  protected:
    // Registers a fixture library and wraps it without loading it, so libs.TotalLoads() stays at 0
    // for libraries handed over this way. Each call makes a new wrapper, which lets a test tell by
    // pointer whether a layer uses exactly this one.
    SpriteAtlasWrapperPtr Library(const std::string& _path, const std::vector<int>& _numbers) {
        return std::make_shared<SpriteAtlasWrapper>(libs.Add(_path, _numbers));
    }
};
}  // namespace

TEST_F(LayerKindsTest, StaticAndPresentKindsHaveNoCreationBuiltMembers) {
    EXPECT_FALSE(MakeLayer<LayerAtlasStatic>("S")->HasMembers());
    EXPECT_FALSE(MakeLayer<LayerAtlasPresentWithButton>("PB")->HasMembers());
    EXPECT_FALSE(MakeLayer<LayerAtlasPresent>("P")->HasMembers());
    EXPECT_TRUE(MakeLayer<LayerAtlasLiteDressup>("LD")->HasMembers());

    // Nothing that is asked to reset or randomize them gets them registered.
    auto* reset = SceneObject::Create("Reset")->AddComponent<ButtonReset>();
    // The refusal does not stop the caller: the list stays empty and only a log line tells of it.
    reset->RegisterLayer(MakeLayer<LayerAtlasStatic>("S2"));
    EXPECT_TRUE(reset->layers.empty());
    EXPECT_TRUE(LogContains("not registered"));

    // Held as the base pointer so that the cast is a real run-time test. It shows that the kind
    // with Present in its name also is a LayerAtlasStatic, so code that picks out static layers by
    // type will pick it up too.
    LayerAtlas* asBase = MakeLayer<LayerAtlasPresentWithButton>("PB2");
    EXPECT_NE(dynamic_cast<LayerAtlasStatic*>(asBase), nullptr)
        << "type tests that accept the base accept it";
}

// A static layer never looks for a library here: it draws from the _library it was given, and the
// load counter must still be 0 at the end.
TEST_F(LayerKindsTest, StaticInitializeShowsTheItemOfItsGivenLibrary) {
    Image* canvas = NewCanvas("Canvas");
    auto* layer = MakeLayer<LayerAtlasStatic>("Freckles", [&](LayerAtlasStatic& _l) {
        _l.canvas = canvas;
        _l._library = Library("Freckles", {1, 2, 3});
    });
    struct Case {
        int color;
        const char* shown;
    };
    // With three sprites, colour 1 shows the second one and -1 shows the scene's fallback. Colour
    // 5 is past the end and leaves the canvas with no sprite at all, not with the fallback; a
    // present layer differs in this.
    for (const Case& c : {Case{1, "s 2"}, Case{-1, "empty"}, Case{5, "(none)"}}) {
        layer->Initialize(c.color);
        EXPECT_EQ(NameOf(canvas->sprite), c.shown) << c.color;
        EXPECT_EQ(layer->Color, c.color);
    }
    // Initialize takes only a colour here, so Index keeps its unset value of -1.
    EXPECT_EQ(layer->Index, -1);
    EXPECT_EQ(libs.TotalLoads(), 0);
    // The object does have an Image, added by MakeLayer, but the layer neither keeps it in its
    // image field nor puts a sprite on it.
    EXPECT_FALSE(layer->image);
    EXPECT_EQ(layer->GetComponent<Image>()->sprite, nullptr) << "draws into its canvas only";

    layer->_library = nullptr;
    layer->Initialize(2);
    EXPECT_EQ(NameOf(canvas->sprite), "empty") << "no library: the fallback";
}

// A colour without a sprite, whether negative or past the end, ends in a fallback, and the layer's
// name decides which: "Hair" gets emptyHair, "Eyes" gets emptySprite.
TEST_F(LayerKindsTest, PresentLayerShowsTheFallbackForAnyMissingSprite) {
    libs.Add("Libraries/Hair/Hair 1", {1, 2});
    libs.Add("Libraries/Eyes/Eyes 1", {1, 2});
    struct Case {
        const char* name;
        int color;
        const char* shown;
    };
    // Both libraries hold two sprites, so colour 1 finds "s 2", while 6 and -1 find nothing.
    const Case cases[] = {
        {"Eyes", 1, "s 2"}, {"Eyes", 6, "empty"}, {"Hair", 6, "empty hair"}, {"Hair", -1, "empty hair"}};
    for (const Case& c : cases) {
        Image* canvas = NewCanvas("Canvas");
        auto* layer =
            MakeLayer<LayerAtlasPresent>(c.name, [&](LayerAtlasPresent& _l) { _l.canvas = canvas; });
        // Index 0 leads to the library numbered 1 of the layer's own name. The load is
        // asynchronous, so the canvas is checked one frame later.
        layer->StartRoutine(layer->SlicedInitialize(0, c.color));
        Frames(1);
        EXPECT_EQ(NameOf(canvas->sprite), c.shown) << c.name << " " << c.color;
    }
}

TEST_F(LayerKindsTest, PresentLayerUsesAndFeedsTheCache) {
    libs.Add("Libraries/Hair/Hair 1", {1});
    libs.Add("Libraries/Hair/Hair 2", {1});
    // The cached wrapper holds a library registered under another path, so a layer that went to
    // "Hair 1" itself would show up in the load counter.
    Cache::TryAdd("Libraries/Hair/Hair 1", Library("Cached", {1}));
    Image* canvas = NewCanvas("Canvas");
    auto* layer = MakeLayer<LayerAtlasPresent>("Hair", [&](LayerAtlasPresent& _l) {
        _l.canvas = canvas;
        _l.cache = true;
    });
    // A started routine runs at once up to its first wait. With the library in the cache there is
    // no wait, so it has ended before StartRoutine returns.
    RoutineHandle h = layer->StartRoutine(layer->SlicedInitialize(0, 0));
    EXPECT_FALSE(h.IsRunning()) << "held by the cache: no wait";
    EXPECT_EQ(libs.TotalLoads(), 0);

    // "Hair 2" is not in the cache yet, so this run has to wait a frame. The loaded wrapper then
    // goes into the cache, and layer and cache share the same object.
    h = layer->StartRoutine(layer->SlicedInitialize(1, 0));
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    ASSERT_NE(Cache::Find("Libraries/Hair/Hair 2"), nullptr);
    EXPECT_EQ(Cache::Find("Libraries/Hair/Hair 2"), layer->library);

    // Same index as before: the count of 1 is the load from the previous step.
    layer->StartRoutine(layer->SlicedInitialize(1, 0));
    EXPECT_EQ(libs.AsyncLoads("Libraries/Hair/Hair 2"), 1) << "the same library is not reloaded";
}

// The colour of a present layer can become the index of one linked layer and the colour of
// another. Which linked layers take part depends on their kind.
TEST_F(LayerKindsTest, PresentLayerDrivesOnlyLinkedLayersOfTheRightKind) {
    libs.Add("Libraries/Body/Body 1", {1, 2, 3});
    libs.Add("Libraries/Skin/Skin 3", {1, 2, 3});
    Image* bodyCanvas = NewCanvas("Body canvas");
    Image* staticCanvas = NewCanvas("Static canvas");
    // Put in both link lists below to show that a layer of this kind is passed over in each; its
    // Index and Color must stay at -1.
    auto* plain = MakeLayer<LayerAtlasLite>("Plain");
    auto* skin = MakeLayer<LayerAtlasStaticWithButton>("Skin");
    auto* shade = MakeLayer<LayerAtlasStatic>("Shade", [&](LayerAtlasStatic& _l) {
        _l.canvas = staticCanvas;
        _l._library = Library("Shade", {1, 2, 3});
    });
    auto* body = MakeLayer<LayerAtlasPresent>("Body", [&](LayerAtlasPresent& _l) {
        _l.canvas = bodyCanvas;
        // The null entry checks that a gap in the list does not keep the layers after it from
        // being reached.
        _l.colorToIndexLinkedLayers = {plain, nullptr, skin};
        _l.colorToColorLinkedLayers = {plain, shade};
    });
    // Colour 2 goes to skin as index 2, so skin loads "Skin 3", and to shade as colour 2, which
    // draws "s 3". The frames leave room for skin's load to follow that of the body.
    body->StartRoutine(body->SlicedInitialize(0, 2));
    Frames(3);
    EXPECT_EQ(skin->Index, 2);
    EXPECT_EQ(skin->_library->Library(), libs.Find("Libraries/Skin/Skin 3"));
    // Changing skin's index also queues the path of the same library under Dressup. Only the queue
    // is checked; no library is registered under that path.
    EXPECT_EQ(Cache::DynamicCacheQueue, (std::deque<std::string>{"Libraries/Dressup/Skin/Skin 3"}));
    EXPECT_EQ(plain->Index, -1) << "plain layers are not index targets of a present layer";
    EXPECT_EQ(plain->Color, -1) << "nor colour targets";
    EXPECT_EQ(shade->Color, 2);
    EXPECT_EQ(NameOf(staticCanvas->sprite), "s 3");
}

// Dropping the library must not make the layer forget which path it loaded, or setting the same
// index again would read the library a second time.
TEST_F(LayerKindsTest, LiteLayerCanDropItsLibraryAfterDrawing) {
    libs.Add("Libraries/Nails/Nails 5", {0});
    auto* layer = MakeLayer<LayerAtlasLite>("Nails", [](LayerAtlasLite& _l) {
        _l.liteLibrary = true;
        _l.unloadAfterInitialization = true;
    });
    // With liteLibrary set, the second argument ends up as the Index: 4 selects "Nails 5", whose
    // only sprite is "s 0".
    layer->Initialize(2, 4);
    EXPECT_EQ(layer->Index, 4);
    EXPECT_EQ(Shown(layer), "s 0");
    EXPECT_EQ(layer->library, nullptr);
    // The library is already null here, yet the load count stays at 1 because the path for index 4
    // has not changed.
    layer->SetIndex(4);
    EXPECT_EQ(libs.SyncLoads("Libraries/Nails/Nails 5"), 1) << "the path is still the last one";
}

// One SetColor has to redraw the layer, hand the colour to shade, and turn it into an index for
// linked and already, loading only what is really new.
TEST_F(LayerKindsTest, StaticWithButtonColourAndIndexLinks) {
    libs.Add("Libraries/Lips/Lips 4", {1, 2, 3, 4});
    Image* canvas = NewCanvas("Canvas");
    Image* linkedCanvas = NewCanvas("Linked canvas");
    Image* shadeCanvas = NewCanvas("Shade canvas");
    auto* shade = MakeLayer<LayerAtlasStatic>("Shade", [&](LayerAtlasStatic& _l) {
        _l.canvas = shadeCanvas;
        _l._library = Library("Shade", {1, 2, 3, 4});
    });
    auto* linked = MakeLayer<LayerAtlasStaticWithButton>("Lips", [&](LayerAtlasStaticWithButton& _l) {
        _l.canvas = linkedCanvas;
        // Set directly, so nothing is drawn yet. Once the new library is in, this colour picks "s
        // 2" from it, not the colour 3 of the layer that caused the change.
        _l.Color = 1;
    });
    auto* already = MakeLayer<LayerAtlasStaticWithButton>("Already", [&](LayerAtlasStaticWithButton& _l) {
        // Equal to the colour set below, so the link has nothing to change and the library given
        // here must survive.
        _l.Index = 3;
        _l._library = Library("Already", {1});
    });
    auto* reset = SceneObject::Create("Reset")->AddComponent<ButtonReset>();
    auto* button = reset->Owner()->AddComponent<Button>();
    // The Button is added after ButtonReset, so the reference is set by hand.
    reset->button.Reset(button);
    // Starts disabled as a marker: with colour 3 chosen, a re-check would enable it, so finding it
    // still disabled proves that SetColor made none.
    button->SetInteractable(false);
    auto* layer = MakeLayer<LayerAtlasStaticWithButton>("Colour", [&](LayerAtlasStaticWithButton& _l) {
        _l.canvas = canvas;
        _l._library = Library("Colour", {1, 2, 3, 4});
        _l.colorToColorLinkedLayers = {shade};
        _l.colorToIndexLinkedLayers = {linked, already};
    });
    reset->RegisterLayer(layer);
    auto alreadyLibrary = already->_library;

    layer->SetColor(3);
    EXPECT_EQ(NameOf(canvas->sprite), "s 4");
    EXPECT_EQ(shade->Color, 3);
    EXPECT_EQ(linked->Index, 3);
    EXPECT_EQ(linked->_library->Library(), libs.Find("Libraries/Lips/Lips 4"));
    EXPECT_EQ(NameOf(linkedCanvas->sprite), "s 2") << "redrawn with its own colour";
    EXPECT_EQ(already->_library, alreadyLibrary) << "an index already equal is left alone";
    // The one load is "Lips 4" for linked; the other libraries were handed over ready made.
    EXPECT_EQ(libs.TotalLoads(), 1);
    EXPECT_FALSE(button->Interactable()) << "SetColor does not re-check the reset button";
    EXPECT_TRUE(LogContains("Loaded Libraries/Lips/Lips 4 the old way"));

    // The marker is turned round: all choices are about to go, so only a re-check can disable the
    // button again.
    button->SetInteractable(true);
    layer->SetDefaultValues();
    EXPECT_EQ(layer->Color, -1);
    EXPECT_EQ(shade->Color, -1);
    EXPECT_FALSE(button->Interactable()) << "SetDefaultValues re-checks the reset button";
}

// A cache hit must neither load anything nor write the log line that a synchronous load leaves.
TEST_F(LayerKindsTest, StaticWithButtonLoadsFromTheCacheWithoutALogLine) {
    auto cached = Library("Cached", {1});
    Cache::TryAdd("Libraries/Lips/Lips 3", cached);
    auto* layer = MakeLayer<LayerAtlasStaticWithButton>(
        "Lips", [](LayerAtlasStaticWithButton& _l) { _l.soloIndex = true; });
    // Written straight to the field, so nothing loads until LoadLibrary turns index 2 into "Lips
    // 3".
    layer->Index = 2;
    layer->LoadLibrary();
    EXPECT_EQ(layer->_library, cached) << "always the numbered path, also for solo layers";
    EXPECT_FALSE(LogContains("the old way"));
    EXPECT_EQ(libs.TotalLoads(), 0);
}

// Make-up drawn for another lip shape is read on the worker: the frame that asks decodes nothing,
// the old make-up stays on until the new library is in (no blank, no colour from the wrong shape),
// and only the last library asked for is drawn.
TEST_F(LayerKindsTest, StaticWithButtonKeepsItsPictureUntilAnOnDemandLibraryArrives) {
    // The three libraries name their sprites s, t and u, so a sprite name tells which library it
    // came from. Only numbers 2 and 3 are read on demand; the first is available at once.
    OnDemandFamily("Libraries/Lipstick/Lipstick", 3);
    libs.asyncFrames = 2;
    Image* canvas = NewCanvas("Canvas");
    auto* layer = MakeLayer<LayerAtlasStaticWithButton>(
        "Lipstick", [&](LayerAtlasStaticWithButton& _l) { _l.canvas = canvas; });
    // Index 0 and colour 1 give the starting picture: the second sprite of "Lipstick 1".
    layer->PutBack(0, 1);
    ASSERT_EQ(NameOf(canvas->sprite), "s 2");

    layer->FollowLinkedIndex(1);
    EXPECT_EQ(libs.SyncLoads("Libraries/Lipstick/Lipstick 2"), 0) << "nothing decoded in the tap's frame";
    EXPECT_EQ(NameOf(canvas->sprite), "s 2") << "what she wore";
    EXPECT_TRUE(LayerAtlas::LibrariesArriving());
    // A colour set during the wait is stored at once and used when the library arrives, which is
    // why "t 1" appears below and not "t 2".
    layer->SetColor(0);
    EXPECT_EQ(layer->Color, 0);
    EXPECT_EQ(NameOf(canvas->sprite), "s 2") << "the colour waits for its shape's library";
    Frames(2);
    EXPECT_EQ(NameOf(canvas->sprite), "t 1");
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());
    EXPECT_EQ(layer->_library, Cache::Find("Libraries/Lipstick/Lipstick 2")) << "shared while shown";
    layer->SetColor(1);
    EXPECT_EQ(NameOf(canvas->sprite), "t 2") << "drawn at once once it is in";

    // Back to a shape the cache holds while another is on its way: the cached one shows at once
    // and the late arrival is dropped.
    auto kept = Library("Kept", {1, 2});
    // Its sprites have the same names as those of the registered "Lipstick 1", so only the pointer
    // comparison below proves that the cached wrapper is in use.
    Cache::TryAdd("Libraries/Lipstick/Lipstick 1", kept);
    // Starts the two-frame read of "Lipstick 3". It is still one frame short when PutBack asks for
    // the cached shape.
    layer->FollowLinkedIndex(2);
    Frames(1);
    layer->PutBack(0, 1);
    EXPECT_EQ(NameOf(canvas->sprite), "s 2");
    EXPECT_EQ(layer->_library, kept);
    // More frames than the read still needs, so the late library has certainly come in before the
    // checks.
    Frames(3);
    EXPECT_EQ(layer->_library, kept) << "the late arrival of another shape is not shown";
    EXPECT_EQ(NameOf(canvas->sprite), "s 2");
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());
}

// SwitchLibrary only exchanges the library. Drawing is left to the caller, so the canvas keeps its
// sprite even after the new library is in.
TEST_F(LayerKindsTest, SwitchLibraryQueuesTheDressupTwinAndWaitsForThePictureLibrary) {
    libs.Add("Libraries/Lips/Lips 3", {1});
    Cache::TryAdd("Libraries/Dressup/Lips/Lips 3", Library("Twin", {1}));
    Image* canvas = NewCanvas("Canvas");
    auto* layer = MakeLayer<LayerAtlasStaticWithButton>(
        "Lips", [&](LayerAtlasStaticWithButton& _l) { _l.canvas = canvas; });
    // A marker that is in no library, so any redraw would be noticed.
    canvas->sprite = Named("before");
    // The queue is checked before any frame has passed, so the Dressup path must be queued ahead
    // of the wait for the layer's own library.
    RoutineHandle h = layer->StartRoutine(layer->SwitchLibrary(2));
    EXPECT_EQ(Cache::DynamicCacheQueue, (std::deque<std::string>{"Libraries/Dressup/Lips/Lips 3"}))
        << "queued even though cached";
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(layer->_library->Library(), libs.Find("Libraries/Lips/Lips 3"));
    EXPECT_EQ(NameOf(canvas->sprite), "before") << "nothing is redrawn";
}

// The layer loads its library, draws, and hands the tool button its thumbnails, id and callbacks.
// From then on the button changes the layer through changeAction, and the layer reports random
// choices back through SetIndex.
TEST_F(LayerKindsTest, StaticWithButtonBindsItsButtonAndRandomizesWithinItsLibrary) {
    libs.Add("Libraries/Lips/Lips 2", FixtureLibraries::Range(1, 5));
    Image* canvas = NewCanvas("Canvas");
    SceneObject* anchor = Anchor("Lip anchor", {30, 40});
    auto* button = SceneObject::Create("Button")->AddComponent<FakePreplacedButton>();
    auto* layer = MakeLayer<LayerAtlasStaticWithButton>("Lips", [&](LayerAtlasStaticWithButton& _l) {
        _l.canvas = canvas;
        _l.particlesPosition = anchor;
        _l._thumbnails = Library("Thumbs", {1, 2});
    });
    // Index 1 and colour 2 stand for "Lips 2" and "s 3". The frames cover both the library load
    // and the one frame the fake button takes to initialize.
    layer->StartRoutine(layer->Initialize(1, 2, button, nullptr, nullptr));
    Frames(3);
    ASSERT_TRUE(button->initialized);
    EXPECT_EQ(layer->toolButtonNew.Get(), button);
    EXPECT_EQ(NameOf(canvas->sprite), "s 3");
    EXPECT_EQ(button->id, "Lips");
    EXPECT_EQ(button->compositeCutoff, 2147483647);
    // The composite side is handed over empty: its getter gives -1 and there is no change action,
    // so a caller must test the action before using it.
    EXPECT_EQ(button->compositeDefaultItem(), -1);
    EXPECT_FALSE(button->compositeChangeAction);
    EXPECT_EQ(button->thumbnails, layer->_thumbnails);
    EXPECT_EQ(button->defaultItem(), 2);

    // The flag decides about the particles: true adds one burst, false leaves the count at one.
    button->changeAction(4, true);
    EXPECT_EQ(layer->Color, 4);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].size, 0);
    button->changeAction(1, false);
    EXPECT_EQ(bursts.size(), 1u);

    // Five sprites: colours 0..3, each reported to the button with -1.
    std::set<int> drawn;
    // Enough draws for each reachable colour to turn up, so comparing the exact set checks both
    // ends: neither -1 nor 4 is ever drawn.
    for (int i = 0; i < 200; ++i) {
        layer->SetRandomValues();
        drawn.insert(layer->Color);
        ASSERT_EQ(button->setIndexCalls.back(), std::make_pair(layer->Color, -1));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

// Each of the three routines waits for a load while its layer is destroyed. When it resumes it
// must notice that and run to its end without using the layer.
TEST_F(LayerKindsTest, LayersDestroyedDuringTheirLoadsAreLeftAlone) {
    libs.Add("Libraries/Hair/Hair 1", {1});
    libs.Add("Libraries/Lips/Lips 1", {1});
    // Long enough that the layers are destroyed well before their libraries arrive.
    libs.asyncFrames = 3;
    // The routines belong to a loader on another object, as in the editor set-up.
    auto* loader = SceneObject::Create("Loader")->AddComponent<ButtonRandom>();
    auto* present =
        MakeLayer<LayerAtlasPresent>("Hair", [&](LayerAtlasPresent& _l) { _l.canvas = NewCanvas("C"); });
    auto* lite = MakeLayer<LayerAtlasLite>("Lips");
    auto* switcher = MakeLayer<LayerAtlasStaticWithButton>("Lips");
    RoutineHandle a = loader->StartRoutine(present->SlicedInitialize(0, 0));
    RoutineHandle b = loader->StartRoutine(lite->BaseLiteInitialize(0, 0));
    RoutineHandle c = loader->StartRoutine(switcher->SwitchLibrary(0));
    // The casts give the list one element type, as the three pointers differ.
    for (LayerAtlas* l : {static_cast<LayerAtlas*>(present), static_cast<LayerAtlas*>(lite),
                          static_cast<LayerAtlas*>(switcher)})
        SceneObject::Destroy(l->Owner());
    Frames(1);
    EXPECT_TRUE(a.IsRunning()) << "the layers are gone, their loads are not";
    // Two frames of the loads are left, so four are enough for all routines to resume and finish.
    Frames(4);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_FALSE(c.IsRunning());
}
