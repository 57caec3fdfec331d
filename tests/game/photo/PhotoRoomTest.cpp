// The photo studio's browser, its entry on the level select and the dress-up photo shoot.
#include <gtest/gtest.h>

#include <functional>

#include "PhotoWorld.h"
#include "game/cache/Cache.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlasLite.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/photo/ButtonPhotoRoom.h"
#include "game/photo/PhotoRoomLoader.h"
#include "game/photo/SceneDressupPhotoshoot.h"
#include "game/state/SaveCharacters.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Runs the photo studio's browser, its entry button and the photo shoot on live scene objects,
// frame by frame. A test fills the character list, calls Open to build the studio and let one
// frame pass, then presses buttons or calls the browser and checks what is shown, what was saved
// and which scene was asked for. The list, the current character and the scene to load are static
// state shared with the browser, so they must be set before Open. The entry and photo shoot tests
// build their own objects instead.
class PhotoRoomTest : public PhotoWorld {
  protected:
    PhotoRoomLoader* browser = nullptr;
    // Stays null when a test passes its own layers to Open.
    RecordingLayer* hair = nullptr;
    Button *left = nullptr, *right = nullptr, *del = nullptr, *snap = nullptr;
    SceneObject *plate = nullptr, *model = nullptr, *panel = nullptr;

    Button* MakeButton(const char* _name, SceneObject* _parent) {
        SceneObject* o = SceneObject::Create(_name, _parent);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }

    // Builds the studio; its browser opens on the next frame. Its layers are a recording "Hair"
    // unless _layers makes others on the model.
    void Open(const std::function<std::vector<LayerAtlas*>(SceneObject*)>& _layers = {}) {
        SceneObject* root = SceneObject::Create("Canvas");
        model = SceneObject::Create("Model", root);
        auto* modelImage = model->AddComponent<Image>();
        std::vector<LayerAtlas*> layers;
        if (_layers) {
            layers = _layers(model);
        } else {
            hair = SceneObject::Create("Hair", model)->AddComponent<RecordingLayer>();
            layers.push_back(hair);
        }
        auto* shadow = SceneObject::Create("Shadow", root)->AddComponent<Image>();
        left = MakeButton("Previous", root);
        right = MakeButton("Next", root);
        del = MakeButton("Delete", root);
        snap = MakeButton("Snapshot", root);
        plate = SceneObject::Create("Name Plate", root);
        auto* name = SceneObject::Create("Name", plate)->AddComponent<Text>();
        panel = SceneObject::Create("Delete Confirmation", root);
        panel->SetActive(false);

        SceneObject* loaderObject = SceneObject::Create("Loader");
        loaderObject->SetActive(false);  // fields first, then creation
        auto* loader = loaderObject->AddComponent<LayerAtlasLoader>();
        // Leaves the loading to the browser, so the calls a RecordingLayer notes are the
        // browser's.
        loader->loadOnStart = false;
        for (LayerAtlas* layer : layers) loader->layers.emplace_back(layer);
        browser = loaderObject->AddComponent<PhotoRoomLoader>();
        browser->left = left;
        browser->right = right;
        browser->character = modelImage;
        browser->shadow = shadow;
        browser->deleteButton = del;
        browser->snapshot = snap;
        browser->nameText = name;
        browser->deletePanel = panel;
        // Creation runs here, so every field above has to be set by now.
        loaderObject->SetActive(true);
        // Drops whatever was noted while building. The frame that follows opens the browser, so
        // its first load is still in the list when Open returns, and tests that count calls clear
        // it again.
        if (hair) hair->calls.clear();
        Frames(1);
    }
    std::string Shown() const {
        return GameData::CurrentCharacter ? GameData::CurrentCharacter->Name : "none";
    }
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> out;
        // Reads the list back from the data folder. AddCharacters does not save, so names turn up
        // here only once the browser has saved. The local keeps the loaded list alive through the
        // loop.
        const auto saved = SaveCharacters::Load();
        for (const auto& c : saved->FullCharacters) out.push_back(c->Name);
        return out;
    }
};
}  // namespace

TEST_F(PhotoRoomTest, OpensOnTheNewestAndStepsWithoutWrapping) {
    AddCharacters(3);
    SceneData::LastLevel = 2;
    GameData::LevelCount = 6;
    Open();
    EXPECT_EQ(SceneData::LastLevel, 6) << "the level select returns to the studio, after the last level";
    EXPECT_EQ(browser->currentCharacterIndex, 2);
    EXPECT_EQ(Shown(), "2");
    // Compares pointers: a copy with the same name would pass the check above, but changes made to
    // it would miss the list.
    EXPECT_EQ(GameData::CurrentCharacter, GameData::CharacterList->FullCharacters[2]) << "the entry itself";
    EXPECT_EQ(hair->Color, 2);
    EXPECT_TRUE(left->Interactable());
    EXPECT_FALSE(right->Interactable());

    hair->calls.clear();
    // Called directly, since the right button is disabled on the last girl. The load shows index 1
    // and colour 2, the values AddCharacters gave her.
    browser->OnClickRight();  // clamped: the last one again, unloaded and loaded again
    EXPECT_EQ(browser->currentCharacterIndex, 2);
    EXPECT_EQ(hair->calls, (std::vector<std::string>{"unload", "load 1,2"}));

    left->Invoke();
    left->Invoke();
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(left->Interactable());
    EXPECT_TRUE(right->Interactable());
    browser->OnClickLeft();  // clamped at the first
    EXPECT_EQ(browser->currentCharacterIndex, 0);
}

TEST_F(PhotoRoomTest, OpensOnTheGirlHandedOverOnceThenOnTheNewestAgain) {
    AddCharacters(3);
    // Entry 1 of three exists and is opened; 7 is past the end and falls back to the newest, entry
    // 2. Each Open builds a new studio and points browser at it.
    for (int wanted : {1, 7}) {
        SceneData::photoRoomOpensAt = wanted;
        Open();
        EXPECT_EQ(browser->currentCharacterIndex, wanted == 1 ? 1 : 2) << "a girl not there: the newest";
        EXPECT_EQ(SceneData::photoRoomOpensAt, -1) << "the next visit opens on the newest";
    }
}

TEST_F(PhotoRoomTest, OneCharacterDisablesBothArrowsAndAnEmptyNameHidesThePlate) {
    AddCharacters(1);
    GameData::CharacterList->FullCharacters[0]->Name = "";
    Open();
    EXPECT_FALSE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    EXPECT_FALSE(plate->ActiveSelf());
    browser->UpdateName(" ");
    // The plate's visibility is worked out here from the new name.
    browser->UpdateActives();
    EXPECT_TRUE(plate->ActiveSelf()) << "a name of one blank is a name";
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{" "})) << "renaming saves the list";
}

TEST_F(PhotoRoomTest, DeletingTheLastShowsTheOneBeforeAndTheFirstShowsTheNext) {
    AddCharacters(3);
    Open();
    // The button only brings up the confirmation; nothing is deleted until DeletePhoto.
    del->Invoke();
    EXPECT_TRUE(panel->ActiveSelf());
    hair->calls.clear();
    browser->DeletePhoto();  // entry 2 of three
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Shown(), "1");
    // The girl shown before is taken off once, then entry 1 is put on with index 1 and colour 1.
    EXPECT_EQ(hair->calls, (std::vector<std::string>{"unload", "load 1,1"})) << "not unloaded twice";
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"0", "1"}));

    browser->SetIndex(0, true);
    browser->DeletePhoto();  // entry 0: the former entry 1 moves into its place
    // The index stays 0 while the list shrinks from "0", "1" to "1", so the same index now means
    // another girl. With one left, neither arrow has anywhere to go.
    EXPECT_EQ(browser->currentCharacterIndex, 0);
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"1"}));
}

TEST_F(PhotoRoomTest, DeletingTheOnlyCharacterHidesEverythingAndLeavesForTheLevelSelect) {
    AddCharacters(1);
    Open();
    browser->DeletePhoto();
    EXPECT_TRUE(SavedNames().empty());
    for (SceneObject* o : {model, plate, del->Owner(), snap->Owner(), browser->shadow->Owner()})
        EXPECT_FALSE(o->ActiveSelf()) << o->name;
    EXPECT_FALSE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    // The target is set within the delete itself, but the scene change is noted only after the
    // next frame. SetUp starts the value at "Photo Room", so it cannot be left over.
    EXPECT_EQ(SceneData::sceneToLoad, "Level Select");
    Frames(1);
    EXPECT_EQ(transitionsTo, (std::vector<std::string>{"Level Select"}));
}

TEST_F(PhotoRoomTest, AnEmptyStudioLeavesAtOnce) {
    Open();  // its first frame finds nobody, and the loading scene replaces the studio at that frame's end
    EXPECT_EQ(transitionsTo, (std::vector<std::string>{"Level Select"}));
    // The browser went with its scene, so the pointers Open filled in are dangling and must not be
    // used after it here.
    EXPECT_EQ(FindFirst<PhotoRoomLoader>(true), nullptr);
}

TEST_F(PhotoRoomTest, StudioEntryIsGreyAndUnpressableUntilSomeoneIsDressed) {
    for (int dressed : {0, 1}) {
        // The second round must not inherit characters from the first, as the entry decides by
        // whether the list is empty.
        GameData::CharacterList->FullCharacters.clear();
        AddCharacters(dressed);
        SceneObject* o = SceneObject::Create("Photo Studio");
        o->SetActive(false);
        auto* image = o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        o->AddComponent<ButtonPhotoRoom>();
        o->SetActive(true);
        // One comparison covers both rounds: grey with nobody dressed, and not grey with one.
        EXPECT_EQ(image->color == Color(0.5f, 0.5f, 0.5f, 1), dressed == 0);
        EXPECT_EQ(button->Interactable(), dressed == 1);
    }
}

TEST_F(PhotoRoomTest, PhotoShootClearsToolsAtOnceAndShowsItsControlsAfterTheSlide) {
    SceneObject* root = SceneObject::Create("Canvas");
    SceneObject* tools = SceneObject::Create("Tools", root);
    SceneObject* itemPanel = SceneObject::Create("Item Panel", root);
    itemPanel->AddComponent<ToolPanelFeatures>();
    SceneObject* bg = SceneObject::Create("Background", root);
    bg->Rect().anchorOffset = {30, -40};
    // The slide must end with no offset and no extra height but keep the extra width: (100, 300)
    // becomes (100, 0).
    bg->Rect().extraSize = {100, 300};
    SceneObject* container = SceneObject::Create("Character Area", root);
    SceneObject* shadow = SceneObject::Create("Shadow", root);
    SceneObject* camera = SceneObject::Create("Snapshot", root);
    camera->SetActive(false);
    SceneObject* later = SceneObject::Create("Later", root);
    SceneObject* shootObject = SceneObject::Create("Photo Shoot", root);
    shootObject->SetActive(false);
    auto* image = shootObject->AddComponent<Image>();
    auto* button = shootObject->AddComponent<Button>();
    auto* shoot = shootObject->AddComponent<SceneDressupPhotoshoot>();
    shoot->objectsToDestroy = {Ref<SceneObject>(tools)};
    shoot->objectsToDestroyDelayed = {Ref<SceneObject>(later)};
    shoot->container = container;
    shoot->shadow = shadow;
    shoot->background = bg;
    shoot->objectsToShow = {Ref<SceneObject>(camera)};
    shootObject->SetActive(true);

    // These turn false once their object is destroyed, where the plain pointers would dangle.
    Ref<SceneObject> toolsRef(tools), panelRef(itemPanel), laterRef(later), buttonRef(shootObject);
    button->Invoke();
    // The button vanishes at once, while its object lives on until the slide is over.
    EXPECT_FALSE(image->Enabled());
    Frames(1);
    EXPECT_FALSE(toolsRef);
    // The item panel is in neither list handed to the shoot, yet it has to go along with the
    // tools.
    EXPECT_FALSE(panelRef);
    EXPECT_TRUE(laterRef);
    EXPECT_FALSE(camera->ActiveSelf());
    // With the frame before, a little over 0.4 seconds have passed and the slide is still running;
    // the next 0.2 take it past its end.
    RunSeconds(0.4f);
    EXPECT_FALSE(camera->ActiveSelf()) << "only when the slide has finished";
    RunSeconds(0.2f);
    EXPECT_TRUE(camera->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(buttonRef) << "works once";
    EXPECT_FLOAT_EQ(container->Rect().anchorOffset.x, 200);
    EXPECT_FLOAT_EQ(shadow->Rect().anchorOffset.x, 200);
    EXPECT_EQ(bg->Rect().anchorOffset, Vec2(0, 0));
    EXPECT_EQ(bg->Rect().extraSize, Vec2(100, 0));
}

// Her face and hair come from libraries read on the worker while her clothes are at hand: whatever
// the arrows, the delete or a slow read do, the studio never shows one girl's dress under another's
// hair, and everything that says who she is changes in the same frame as her picture.
TEST_F(PhotoRoomTest, SwitchingGirlsChangesHerWholeOnceHerLibrariesAreIn) {
    Cache::ResetForTests();
    FixtureLibraries libs;
    // A library read on the worker arrives two frames after it is asked for, which is why the
    // steps below show the old girl twice before the new one.
    libs.asyncFrames = 2;
    for (int i = 0; i < 3; ++i) {
        // Hair library i + 1 with sprites "h<i> n"; one dress library, girl i in dress i.
        libs.Add("Libraries/Hair/Hair " + std::to_string(i + 1), {1, 2}, "h" + std::to_string(i) + " !!");
        auto girl = std::make_shared<SaveCharacter>();
        girl->Name = std::to_string(i);
        girl->Layers.push_back(std::make_shared<SaveLayer>("Hair", i, 0));
        // Index picks the library and colour the sprite, both counted from 0. Girl 2 thus has the
        // first sprite of Hair 3, "h2 1", and the third of Dress 1, "s 3".
        girl->Layers.push_back(std::make_shared<SaveLayer>("Dress", 0, i));
        GameData::CharacterList->FullCharacters.push_back(girl);
    }
    libs.Add("Libraries/Dress/Dress 1", {1, 2, 3});
    auto onDemand = std::make_shared<TextAsset>();
    // The dress library is left off this list, so only hair has to be waited for. That gap is what
    // could show a new dress under old hair.
    onDemand->text = "Libraries/Hair/Hair 1\nLibraries/Hair/Hair 2\nLibraries/Hair/Hair 3\n";
    Cache::LoadOnDemand(onDemand);
    LayerAtlas *hairLayer = nullptr, *dress = nullptr;
    Open([&](SceneObject* _model) {
        BuildScope scope;
        for (LayerAtlas** layer : {&hairLayer, &dress}) {
            SceneObject* o = SceneObject::Create(layer == &hairLayer ? "Hair" : "Dress", _model);
            o->AddComponent<Image>();
            *layer = o->AddComponent<LayerAtlasLite>();
        }
        return std::vector<LayerAtlas*>{hairLayer, dress};
    });
    Text* name = browser->nameText.Get();
    // Puts hair, dress, current character and name plate into one string, so a frame mixing two
    // girls fails whichever part is ahead.
    const auto seen = [&] {
        const auto shown = [](const LayerAtlas* _l) {
            const SpritePtr s = _l->CurrentSprite();
            return s ? s->name : std::string("none");
        };
        return shown(hairLayer) + " / " + shown(dress) + " / " + Shown() + " / " + name->text;
    };
    Frames(3);  // the first girl has nobody to wait behind
    ASSERT_EQ(seen(), "h2 1 / s 3 / 2 / 2");

    struct Step {
        const char* what;
        std::function<void()> act;
        // The first entry is checked before any frame passes, so it also shows what a tap changes
        // at once.
        std::vector<std::string> frames;  // seen after the act, then after each further frame
    };
    // The steps run in order on one studio, each starting from the girl the one before left on
    // show.
    const Step steps[] = {
        {"one step: the whole of her waits for her hair",
         [&] { left->Invoke(); },
         {"h2 1 / s 3 / 2 / 2", "h2 1 / s 3 / 2 / 2", "h1 1 / s 2 / 1 / 1"}},
        {"two quick steps go two girls on, and only the last is shown",
         [&] {
             // No frame passes between the taps, so they must count from the girl asked for and
             // not the one still shown: from 1 to 0, back to 1, then 2.
             left->Invoke();
             right->Invoke();
             right->Invoke();
         },
         {"h1 1 / s 2 / 1 / 1", "h1 1 / s 2 / 1 / 1", "h2 1 / s 3 / 2 / 2"}},
        {"back to the girl still being left: she is at hand, shown at once",
         [&] {
             // Girl 1 is asked for and given up again before her hair arrives; a late arrival must
             // not replace girl 2 in the frames after.
             left->Invoke();
             right->Invoke();
         },
         {"h2 1 / s 3 / 2 / 2", "h2 1 / s 3 / 2 / 2", "h2 1 / s 3 / 2 / 2"}},
        {"deleted, she stays whole until the one before her is in",
         [&] { browser->DeletePhoto(); },
         {"h2 1 / s 3 / 2 / 2", "h2 1 / s 3 / 2 / 2", "h1 1 / s 2 / 1 / 1"}},
    };
    for (const Step& step : steps) {
        step.act();
        for (size_t f = 0; f < step.frames.size(); ++f) {
            if (f > 0) Frames(1);
            EXPECT_EQ(seen(), step.frames[f]) << step.what << ", frame " << f;
        }
    }
    // One read at opening and one in the second step, after she had been left for girl 1. The
    // third step returns to her while she is still shown and adds none.
    EXPECT_EQ(libs.AsyncLoads("Libraries/Hair/Hair 3"), 2) << "the girl shown is not read again to be shown";
    EXPECT_EQ(libs.SyncLoads("Libraries/Hair/Hair 2"), 0) << "no read holds up a tap's frame";
    // The cache is static and would otherwise carry these libraries into the next test.
    Cache::ResetForTests();
}
