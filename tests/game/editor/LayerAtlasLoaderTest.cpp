/*
 * Drives LayerAtlasLoader through its ways of putting saved Index and Color pairs on layers: the
 * frame-by-frame set-up begun by StartLoading, and the photo room's LoadForPhotoRoom and
 * UnloadForPhotoRoom. A test makes layers and tool buttons, hangs them on the loader, stores
 * records in GameData::CurrentCharacter, starts the load and steps frames until the static Loaded
 * flag is set. GameData, SceneData, Cache and that flag are shared by the whole process, so the
 * state a test depends on has to be in place before StartLoading. Sprite libraries come from the
 * libs fake, which counts blocking and asynchronous reads apart and can make the latter slow.
 */
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasLite.h"
#include "game/character/LayerAtlasLiteDressup.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerAtlasStatic.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/character/LayerWorld.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/editor/ToolPanelDressup.h"
#include "platform/services/Memory.h"

namespace {
// A run-time tool button that only records that it was made.
class FakeRunTimeButton : public RunTimeToolButton {
  public:
    void SetIndex(int, int) override {}
    // Both initializers hand back the button itself, so whoever sets it up gets a usable non-null
    // button and no art is needed.
    RunTimeToolButton* Initialize(RunTimeToolSetup) override { return this; }
    RunTimeToolButton* InitializeComposite(RunTimeToolSetup, CompositeToolSection) override { return this; }
};

// A kind of layer the loader has never heard of.
class BareLayer : public LayerAtlas {};

// Adds a loader, a reset button and an empty working character to LayerWorld. A library's number
// is the layer's Index plus one: the default Index -1 reads "Eyes 0" and Index 2 reads "Eyes 3". A
// test that wants real sprites has to store an index whose library is added here or in the test
// itself.
class LayerAtlasLoaderTest : public LayerWorld {
  protected:
    LayerAtlasLoader* loader = nullptr;
    ButtonReset* reset = nullptr;

    // The base set-up runs first because libs and the scene objects made here belong to its world.
    // The loader gets its reset button before any test can start it, and the character exists
    // before Store appends to it.
    void SetUp() override {
        LayerWorld::SetUp();
        Memory::Reset();
        libs.Add("Libraries/Eyes/Eyes 0", libs.Range(0, 6));
        libs.Add("Libraries/Eyes/Eyes 3", libs.Range(0, 6));
        libs.Add("Libraries/Eyes/Eyes Thumbnails 0", libs.Range(1, 6));
        libs.Add("Libraries/Eyes/Eyes Thumbnails 3", libs.Range(1, 6));
        libs.Add("Libraries/Nose/Nose 0", libs.Range(0, 6));
        libs.Add("Libraries/Nose/Nose Thumbnails 0", libs.Range(1, 6));
        libs.Add("Libraries/Body/Body 0", libs.Range(0, 2));
        libs.Add("Libraries/Body/Body 2", libs.Range(0, 2));
        libs.Add("Libraries/Top/Top 2", libs.Range(0, 4));
        libs.Add("Libraries/Top/Top Thumbnails 2", libs.Range(1, 4));
        SceneObject* r = SceneObject::Create("Reset");
        r->AddComponent<::Button>();
        reset = r->AddComponent<ButtonReset>();
        loader = SceneObject::Create("Loader")->AddComponent<LayerAtlasLoader>();
        loader->resetButton = reset;
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    }
    void TearDown() override {
        // The character is a global, so it is dropped here to keep one test's records from
        // reaching the next.
        GameData::CurrentCharacter.reset();
        LayerWorld::TearDown();
    }
    // Appends without looking for an earlier record of the same ID, so a test that stores an ID
    // twice gets two records. Nothing reaches a layer until the loader runs.
    void Store(const std::string& _id, int _index, int _color) {
        auto l = std::make_shared<SaveLayer>();
        l->ID = _id;
        l->Index = _index;
        l->Color = _color;
        GameData::CurrentCharacter->Layers.push_back(l);
    }
    // The order of calls matters: buttons go to the layers that need one in the order they were
    // added, whatever name they carry here.
    FakePreplacedButton* ToolButton(const std::string& _name) {
        auto* b = SceneObject::Create(_name)->AddComponent<FakePreplacedButton>();
        loader->buttons.emplace_back(b);
        return b;
    }
    // The frame limit turns a set-up that never ends into a failed ASSERT_TRUE in the caller
    // instead of a hang. The loop may therefore end without success, and callers have to check
    // Loaded themselves.
    void RunUntilLoaded(int _maxFrames = 200) {
        for (int i = 0; i < _maxFrames && !LayerAtlasLoader::Loaded; ++i) Frames(1);
    }
};
}  // namespace

// The stored pair 3, 2 differs from the defaults, so a load that ran in spite of loadOnStart would
// show up in Color. The three extra frames would catch one that starts late.
TEST_F(LayerAtlasLoaderTest, WithoutLoadOnStartItIsReadyAtOnceAndTouchesNothing) {
    auto* eyes = MakeLayer<LayerAtlasFull>("Eyes");
    loader->layers.emplace_back(eyes);
    loader->loadOnStart = false;
    Store("Eyes", 3, 2);
    loader->StartLoading();
    EXPECT_TRUE(LayerAtlasLoader::Loaded);
    Frames(3);
    EXPECT_EQ(eyes->Color, -1);
}

// Three layers share two buttons because the static body needs none: eyes take the first, the nose
// takes the second. The body's stored Index 7 is not checked, only its Color.
TEST_F(LayerAtlasLoaderTest, FeaturesHandsButtonsOutInOrderAndAppliesTheStoredPairs) {
    auto* eyes = MakeLayer<LayerAtlasFull>("Eyes");
    auto* body = MakeLayer<LayerAtlasStatic>(
        "Body", [](LayerAtlasStatic& _l) { _l.canvas = NewCanvas("Body Canvas"); });
    auto* nose = MakeLayer<LayerAtlasFull>("Nose");
    for (LayerAtlas* l : std::initializer_list<LayerAtlas*>{eyes, body, nose}) loader->layers.emplace_back(l);
    FakePreplacedButton* first = ToolButton("First");
    FakePreplacedButton* second = ToolButton("Second");
    Store("Eyes", 2, 4);
    Store("Body", 7, 1);  // no stored Nose: it starts at its defaults

    const uint64_t startFrame = Time::FrameCount();
    loader->StartLoading();
    // Loaded has to be false right after the start, since RunUntilLoaded would otherwise return at
    // once and the checks below would look at a half-made scene.
    EXPECT_FALSE(LayerAtlasLoader::Loaded);
    RunUntilLoaded();
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    EXPECT_GE(Time::FrameCount() - startFrame, 3u) << "one layer per frame at least";
    EXPECT_EQ(first->id, "Eyes") << "the static layer between them uses up no button";
    EXPECT_EQ(second->id, "Nose");
    EXPECT_EQ(std::make_pair(eyes->Index, eyes->Color), std::make_pair(2, 4));
    EXPECT_EQ(body->Color, 1);
    EXPECT_EQ(std::make_pair(nose->Index, nose->Color), std::make_pair(-1, -1));
    EXPECT_EQ(reset->layers.size(), 2u) << "only the button-carrying layers are registered";
    EXPECT_TRUE(reset->button->Interactable()) << "checked at the end: the eyes are not at their default";
    EXPECT_GE(Memory::ReclaimRequests(), 1);
}

// The dress-up scene joins the base layers with the layers of the current level. Body is a
// LayerAtlasPresent and is accepted, while the read-only Eyes draws the single complaint. The
// level's top ends at Index 2, Color -1, although 2, 3 is stored.
TEST_F(LayerAtlasLoaderTest, DressupSkipsUnexpectedBaseLayersAndCanIgnoreStoredClothes) {
    SceneData::sceneToLoad = "Dressup";
    GameData::Level = 2;
    auto* body = MakeLayer<LayerAtlasPresent>(
        "Body", [](LayerAtlasPresent& _l) { _l.canvas = NewCanvas("Body Canvas"); });
    auto* wrong = MakeLayer<LayerAtlasReadOnly>("Eyes");
    auto* top = MakeLayer<LayerAtlasFull>("Top", [](LayerAtlasFull& _l) { _l.levelLocked = true; });
    loader->layers = {Ref<LayerAtlas>(body), Ref<LayerAtlas>(wrong)};
    // Level 2 picks slot 2, so the list needs three entries. Slots 0 and 1 stay empty.
    loader->levelLayers.resize(3);
    loader->levelLayers[2].layers.emplace_back(top);
    loader->levelLayersDefaults = true;
    // Dress-up tool buttons are made at run time from this template, unlike the preplaced ones of
    // the features scene. The fake stands in because the abstract button cannot be created on its
    // own.
    loader->toolButtonTemplate = Template<RunTimeToolButton>(
        [](SceneObject& _o) -> RunTimeToolButton* { return _o.AddComponent<FakeRunTimeButton>(); });
    auto* saver = SceneObject::Create("Save")->AddComponent<LayerAtlasSaver>();
    loader->saveButton = saver;
    auto* panel = SceneObject::Create("Tools")->AddComponent<ToolPanelDressup>();
    Store("Body", 2, 1);
    Store("Top", 2, 3);

    loader->StartLoading();
    RunUntilLoaded();
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    EXPECT_EQ(LogCount("Should not have"), 1);
    EXPECT_EQ(std::make_pair(body->Index, body->Color), std::make_pair(2, 1));
    EXPECT_EQ(std::make_pair(top->Index, top->Color), std::make_pair(2, -1))
        << "defaults asked for: the stored top is ignored";
    // The level's layer has to reach the saver as an additional layer, or a save would leave the
    // clothes out. The base layers are not added this way.
    ASSERT_EQ(saver->additionalLayers.size(), 1u);
    EXPECT_EQ(saver->additionalLayers[0].Get(), top);
    EXPECT_FALSE(panel->animate) << "the dress-up panel was started";
}

// Each complaint names the layer's own kind, and a class without a kind name of its own reports
// plain LayerAtlas. Loading still ends, so an unexpected layer does not block the scene.
TEST_F(LayerAtlasLoaderTest, DressupNamesTheKindOfEachUnexpectedBaseLayer) {
    SceneData::sceneToLoad = "Dressup";
    loader->layers = {Ref<LayerAtlas>(MakeLayer<LayerAtlasReadOnly>("Eyes")),
                      Ref<LayerAtlas>(MakeLayer<LayerAtlasLiteDressup>("Blush")),
                      Ref<LayerAtlas>(MakeLayer<LayerAtlasLite>("Nails")),
                      Ref<LayerAtlas>(MakeLayer<BareLayer>("Freckles"))};
    loader->StartLoading();
    RunUntilLoaded();
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    // The word after the kind is part of the searched text, so "LayerAtlasLite layers" does not
    // also count the line for LayerAtlasLiteDressup. That keeps each count at exactly 1.
    for (const char* line :
         {"Should not have LayerAtlasReadOnly layers", "Should not have LayerAtlasLiteDressup layers",
          "Should not have LayerAtlasLite layers", "Should not have LayerAtlas layers"})
        EXPECT_EQ(LogCount(line), 1) << line;
}

// Three layers want a button and only one exists. The eyes take it, and the nose and lipstick
// still have to receive their stored pairs after the button list has run out.
TEST_F(LayerAtlasLoaderTest, FeaturesWithTooFewButtonsStillPutsTheStoredPairOnEveryLayer) {
    auto* eyes = MakeLayer<LayerAtlasFull>("Eyes");
    auto* nose = MakeLayer<LayerAtlasFull>("Nose");
    auto* lipstick = MakeLayer<LayerAtlasStaticWithButton>(
        "Lipstick", [](LayerAtlasStaticWithButton& _l) { _l.canvas = NewCanvas("Lipstick Canvas"); });
    loader->layers = {Ref<LayerAtlas>(eyes), Ref<LayerAtlas>(nose), Ref<LayerAtlas>(lipstick)};
    FakePreplacedButton* only = ToolButton("Only");
    Store("Eyes", 3, 2);
    Store("Nose", 0, 4);
    Store("Lipstick", -1, 1);
    loader->StartLoading();
    RunUntilLoaded();
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    EXPECT_EQ(only->id, "Eyes");
    EXPECT_TRUE(LogContains("fewer tool buttons"));
    // Left at its defaults, the nose would overwrite its stored pair at the next save.
    EXPECT_EQ(std::make_pair(nose->Index, nose->Color), std::make_pair(0, 4));
    EXPECT_EQ(std::make_pair(eyes->Index, eyes->Color), std::make_pair(3, 2));
    EXPECT_EQ(lipstick->Color, 1);
}

// The photo room load finishes within the call: no frame is run before the values are checked. It
// takes the character as an argument, so the records here are kept apart from
// GameData::CurrentCharacter.
TEST_F(LayerAtlasLoaderTest, PhotoRoomLoadThenUnloadReturnsEveryLayerToItsDefaults) {
    auto* eyes = MakeLayer<LayerAtlasFull>("Eyes");
    auto* nose = MakeLayer<LayerAtlasLite>("Nose");
    loader->layers = {Ref<LayerAtlas>(eyes), Ref<LayerAtlas>(nose)};
    SaveCharacter character;
    // "Gone" matches no layer and has to be passed over without upsetting the other two.
    for (auto [id, index, color] :
         {std::tuple{"Eyes", 3, 5}, std::tuple{"Nose", -1, 2}, std::tuple{"Gone", 1, 1}}) {
        auto l = std::make_shared<SaveLayer>();
        l->ID = id;
        l->Index = index;
        l->Color = color;
        character.Layers.push_back(l);
    }
    loader->LoadForPhotoRoom(character);
    EXPECT_EQ(std::make_pair(eyes->Index, eyes->Color), std::make_pair(3, 5));
    EXPECT_EQ(nose->Color, 2);
    EXPECT_TRUE(eyes->lastPath.empty()) << "forgotten so the next load really loads";
    loader->UnloadForPhotoRoom(character);
    EXPECT_EQ(eyes->Color, -1);
    EXPECT_EQ(nose->Color, -1);
    EXPECT_EQ(nose->library, nullptr) << "lite layers drop their library";
}

// A lite layer keeps its item in Index and leaves Color at -1, the reverse of a layer that picks a
// sprite by Color. Each item is a library of its own, which is why seven are added with one sprite
// each.
TEST_F(LayerAtlasLoaderTest, ASavedLiteLayerComesBackWithItsItem) {
    for (int i = 0; i <= 6; ++i) libs.Add("Libraries/Blush/Blush " + std::to_string(i), {0});
    auto* blush =
        MakeLayer<LayerAtlasReadOnly>("Blush", [](LayerAtlasReadOnly& _l) { _l.liteLibrary = true; });
    loader->layers = {Ref<LayerAtlas>(blush)};
    Store("Blush", 4, -1);  // how a lite layer saves item 4
    loader->StartLoading();
    RunUntilLoaded();
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    EXPECT_EQ(std::make_pair(blush->Index, blush->Color), std::make_pair(4, -1));

    // Puts the layer back first, so the pair checked next can only come from the photo room load
    // and not from the load above.
    blush->SetDefaultValues();
    loader->LoadForPhotoRoom(*GameData::CurrentCharacter);
    EXPECT_EQ(std::make_pair(blush->Index, blush->Color), std::make_pair(4, -1)) << "the photo room too";
}

// A static layer takes its record's colour, 3, while a LayerAtlasPresent keeps Color -1 and is
// named in the log. One layer that cannot show a record must not stop the others or make the call
// throw.
TEST_F(LayerAtlasLoaderTest, PhotoRoomLoadPutsRecordsOnStaticLayersAndLeavesPresentOnesAlone) {
    auto* lipstick = MakeLayer<LayerAtlasStatic>(
        "Lipstick", [](LayerAtlasStatic& _l) { _l.canvas = NewCanvas("Lipstick Canvas"); });
    auto* hair = MakeLayer<LayerAtlasPresent>(
        "Hair", [](LayerAtlasPresent& _l) { _l.canvas = NewCanvas("Hair Canvas"); });
    loader->layers = {Ref<LayerAtlas>(lipstick), Ref<LayerAtlas>(hair)};
    Store("Lipstick", 2, 3);
    Store("Hair", 1, 4);
    loader->LoadForPhotoRoom(*GameData::CurrentCharacter);  // threw a bad function call
    EXPECT_EQ(lipstick->Color, 3);
    EXPECT_EQ(hair->Color, -1);
    EXPECT_TRUE(LogContains("Layer Hair is a LayerAtlasPresent, which cannot show a saved record"));
    loader->UnloadForPhotoRoom(*GameData::CurrentCharacter);
    EXPECT_EQ(lipstick->Color, -1);
    // Leaving out the first letter matches both "Exception" and "exception".
    EXPECT_FALSE(LogContains("xception"));
}

// Calls the shared operations through LayerAtlas pointers on kinds that do not support them. The
// values 1 and 2 differ from the defaults and from the arguments of Initialize(0, 1), so a write
// by one of the calls would change the pair.
TEST_F(LayerAtlasLoaderTest, BaseOperationsOnLayersWithoutSettersLogAndReturn) {
    libs.Add("Libraries/Hair/Hair 2", libs.Range(0, 4));
    auto* hair = MakeLayer<LayerAtlasPresent>(
        "Hair", [](LayerAtlasPresent& _l) { _l.canvas = NewCanvas("Hair Canvas"); });
    auto* liner = MakeLayer<LayerAtlasStatic>(
        "Eyeliner", [](LayerAtlasStatic& _l) { _l.canvas = NewCanvas("Liner Canvas"); });
    for (LayerAtlas* layer : std::initializer_list<LayerAtlas*>{hair, liner}) {
        layer->Index = 1;
        layer->Color = 2;
        layer->LoadLibrary();
        layer->Initialize(0, 1);
        layer->SetDefaultValues();
        layer->SetRandomValues();
        EXPECT_EQ(std::make_pair(layer->Index, layer->Color), std::make_pair(1, 2)) << layer->Name();
        for (const char* op : {"Initialize", "SetDefaultValues"})
            EXPECT_TRUE(
                LogContains(std::string(op) + " on layer " + layer->Name() + ", a " + layer->KindName()))
                << op << " " << layer->Name();
    }
}

// The flag reads the other way round: false means caching is on. Destroying the loader halfway has
// to turn caching off too, because the normal end of the set-up is then never reached.
TEST_F(LayerAtlasLoaderTest, DynamicCachingGoesOffWhenTheMakeupSetUpIsCutShort) {
    SceneData::sceneToLoad = "Makeup";
    for (const char* n : {"Eyes", "Nose"}) loader->layers.emplace_back(MakeLayer<LayerAtlasReadOnly>(n));
    loader->StartLoading();
    ASSERT_FALSE(Cache::DynamicCachingStopFlag()) << "on while the make-up is set up";
    SceneObject::Destroy(loader->Owner());
    Frames(2);
    EXPECT_TRUE(Cache::DynamicCachingStopFlag());
}

// The set-up reads thumbnails on the loading side: a picker that re-links an earlier layer refills
// the set that layer's button already holds, a set already there is not read again, and the scene is
// not ready before every set is in, however slow the reads.
TEST_F(LayerAtlasLoaderTest, FeaturesReadsThumbnailsAsynchronouslyAndRefillsLinkedSetsInPlace) {
    libs.Add("Libraries/Eye Color/Eye Color", libs.Range(0, 6));
    libs.Add("Libraries/Eye Color/Eye Color Thumbnails", libs.Range(1, 6));
    for (int slow : {1, 3}) {
        SCOPED_TRACE("reads take " + std::to_string(slow) + " frames");
        // Reads that take one frame can hide a set-up that does not wait, so the second pass makes
        // them take three.
        libs.asyncFrames = slow;
        auto* eyes = MakeLayer<LayerAtlasFull>("Eyes");
        auto* color = MakeLayer<LayerAtlasFull>("Eye Color", [&](LayerAtlasFull& _l) {
            _l.soloIndex = true;
            _l.soloThumbnailIndex = true;
            _l.colorToIndexLinkedLayers = {Ref<LayerAtlas>(eyes)};
        });
        loader->layers = {Ref<LayerAtlas>(eyes), Ref<LayerAtlas>(color)};
        // The second pass makes new layers and buttons. Without clearing the list, the buttons of
        // the first pass would be handed out again ahead of the new ones.
        loader->buttons.clear();
        FakePreplacedButton* eyesButton = ToolButton("Eyes Tool");
        FakePreplacedButton* colorButton = ToolButton("Eye Color Tool");
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
        Store("Eye Color", -1, 2);  // item 2 is the set numbered 3
        // The fake's counters run on through both passes, so each pass compares against the value
        // noted here. One read of set 0 and one of set 3 are expected per pass: the eyes' default
        // first, then the item chosen by the linked picker.
        const int before0 = libs.AsyncLoads("Libraries/Eyes/Eyes Thumbnails 0");
        const int before3 = libs.AsyncLoads("Libraries/Eyes/Eyes Thumbnails 3");

        loader->StartLoading();
        RunUntilLoaded();
        ASSERT_TRUE(LayerAtlasLoader::Loaded);
        for (const char* p : {"Libraries/Eyes/Eyes Thumbnails 0", "Libraries/Eyes/Eyes Thumbnails 3",
                              "Libraries/Eye Color/Eye Color Thumbnails"})
            EXPECT_EQ(libs.SyncLoads(p), 0) << p;
        EXPECT_EQ(eyes->Index, 2);
        ASSERT_TRUE(eyesButton->thumbnails);
        // Pointer equality is the point: the button got this set before the picker re-linked the
        // eyes, and it shows set 3 only because the same object was refilled.
        EXPECT_EQ(eyesButton->thumbnails.get(), eyes->thumbnails.get()) << "refilled in place";
        EXPECT_EQ(eyesButton->thumbnails->Library(), libs.Find("Libraries/Eyes/Eyes Thumbnails 3"));
        ASSERT_TRUE(colorButton->thumbnails);
        EXPECT_EQ(colorButton->thumbnails->Library(), libs.Find("Libraries/Eye Color/Eye Color Thumbnails"));
        EXPECT_EQ(libs.AsyncLoads("Libraries/Eyes/Eyes Thumbnails 0") - before0, 1);
        EXPECT_EQ(libs.AsyncLoads("Libraries/Eyes/Eyes Thumbnails 3") - before3, 1);
        EXPECT_FALSE(LayerAtlasFull::ThumbnailsReading());

        // Back to the set it holds: nothing is read.
        const int loads = libs.TotalLoads();
        // The qualified name calls LayerAtlas's own two-value Initialize without virtual dispatch.
        // Index 2 is what the picker left on the eyes, so the set they need is already held.
        eyes->LayerAtlas::Initialize(2, -1);
        EXPECT_EQ(libs.TotalLoads(), loads);
    }
}

// A stored face from a library read on demand: the scene is not shown before she wears it.
TEST_F(LayerAtlasLoaderTest, TheSetUpEndsOnlyOnceLibrariesReadOnDemandAreIn) {
    auto pack = std::make_shared<TextAsset>();
    // The pack is a text list with one library path per line. Stored Index 2 needs exactly this
    // library, "Eyes 3".
    pack->text = "Libraries/Eyes/Eyes 3\n";
    Cache::LoadOnDemand(pack);
    libs.asyncFrames = 20;
    auto* eyes = MakeLayer<LayerAtlasReadOnly>("Eyes");
    loader->layers.emplace_back(eyes);
    Store("Eyes", 2, 4);
    loader->StartLoading();
    int frames = 0;
    // Counts the frames by hand instead of calling RunUntilLoaded, because the number is checked
    // below: with reads of 20 frames, fewer would mean the scene was declared ready too early.
    for (; frames < 200 && !LayerAtlasLoader::Loaded; ++frames) Frames(1);
    ASSERT_TRUE(LayerAtlasLoader::Loaded);
    // Color 4 is the sprite labelled "s 5", the label being one above the stored colour.
    EXPECT_EQ(Shown(eyes), "s 5") << "ready before her eyes were in";
    EXPECT_GE(frames, 20);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyes/Eyes 3"), 0);
}
