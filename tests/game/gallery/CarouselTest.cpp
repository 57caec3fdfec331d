// The character carousel: set-up order, both slides with the name label and the arrows' "loading"
// state, the three delete cases with the file written first, the empty list and the name plate.
#include <filesystem>

#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerWorld.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/gallery/NameLabel.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SceneNames.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// Builds a small carousel scene over the library fake of LayerWorld. Tests fill
// GameData::CharacterList first, then call StartAndFinish, because the carousel reads the list
// when it starts. Most checks that follow a press directly, with no frame in between, show what
// happens inside the press itself; WaitUntilIdle marks where the drawing has to be finished.
class CarouselTest : public LayerWorld {
  protected:
    // A fresh folder for each test, so characters.xml does not exist until a delete writes it.
    TempFolder folder;
    LayerAtlasLoaderPresent* carousel = nullptr;
    // The slots in the order they were built. The carousel passes its character1, character2 and
    // character3 references around as it turns, so comparing them with this array shows which
    // object plays which part.
    SceneObject* slots[3] = {};
    Button* left = nullptr;
    Button* right = nullptr;
    Button* del = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
    Button* close = nullptr;
    Button* play = nullptr;  // a further button of the scene
    Animator* leftAnimator = nullptr;
    Animator* rightAnimator = nullptr;
    NameLabel* label = nullptr;
    SceneObject* plate = nullptr;
    SceneObject* panel = nullptr;

    void SetUp() override {
        LayerWorld::SetUp();
        DataFolder::SetPath(folder.Path());
        // This scene makes the carousel show BaseCharacters. The photo room test changes it before
        // starting and gets FullCharacters instead.
        SceneData::sceneToLoad = SceneNames::LevelSelect;
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        // Each library draws its own sprite names, so a slot tells which character it shows.
        for (int k = 0; k <= 4; ++k)
            for (const char* layer : {"Hair", "Eyes"})
                libs.Add(std::string("Libraries/") + layer + "/" + layer + " " + std::to_string(k),
                         libs.Range(0, 4), std::string(layer) + std::to_string(k) + " !!");
        BuildScope scope;
        for (int i = 0; i < 3; ++i) {
            slots[i] = SceneObject::Create("Slot " + std::to_string(i));
            // The shadow has to come first: Shows looks for the layers in child 1.
            SceneObject::Create("Shadow", slots[i]);
            SceneObject* holder = SceneObject::Create("Layers", slots[i]);
            // The layer objects carry the same names as the saved layers in AddCharacter, which
            // ties a saved layer to the picture it fills.
            for (const char* name : {"Hair", "Eyes"}) {
                SceneObject* o = SceneObject::Create(name, holder);
                auto* present = o->AddComponent<LayerAtlasPresent>();
                present->canvas = o->AddComponent<Image>();
            }
        }
        left = NewButton("Previous");
        right = NewButton("Next");
        del = NewButton("Delete");
        yes = NewButton("Yes");
        no = NewButton("No");
        close = NewButton("Close");
        play = NewButton("Play");
        leftAnimator = left->Owner()->AddComponent<Animator>();
        rightAnimator = right->Owner()->AddComponent<Animator>();
        plate = SceneObject::Create("Name Plate");
        SceneObject* labelObject = SceneObject::Create("Name", plate);
        labelObject->AddComponent<Text>();
        label = labelObject->AddComponent<NameLabel>();
        panel = SceneObject::Create("Delete Confirmation");
        // Closed at the start, so ConfirmDelete proves that the delete button opened it.
        panel->SetActive(false);

        carousel = SceneObject::Create("Carousel")->AddComponent<LayerAtlasLoaderPresent>();
        carousel->character1 = slots[0];
        carousel->character2 = slots[1];
        carousel->character3 = slots[2];
        carousel->left = left;
        carousel->right = right;
        carousel->deleteButton = del;
        carousel->deletePanel = panel;
        carousel->deleteYes = yes;
        carousel->deleteNo = no;
        carousel->deleteClose = close;
        carousel->nameLabel = label;
        carousel->buttonsToHide.emplace_back(play);
    }
    void TearDown() override {
        // The list is static and would outlive the fixture, so it is dropped here and the next
        // test starts with its own.
        GameData::CharacterList.reset();
        LayerWorld::TearDown();
    }

    static Button* NewButton(const std::string& _name) {
        return SceneObject::Create(_name)->AddComponent<Button>();
    }
    // A character whose layers come from library _k of each layer.
    void AddCharacter(std::vector<std::shared_ptr<SaveCharacter>>& _list, const std::string& _name, int _k) {
        auto c = std::make_shared<SaveCharacter>();
        c->Name = _name;
        // The saved library number counts from 0 while the library names used here count from 1.
        // For _k = 3 the layer stores 2, loads "Hair 3" and shows item 1 as "Hair3 2".
        c->Layers.push_back(std::make_shared<SaveLayer>("Hair", _k - 1, 1));
        c->Layers.push_back(std::make_shared<SaveLayer>("Eyes", _k - 1, 2));
        _list.push_back(c);
    }
    // A (oldest), B, C (newest) drawn from libraries 1, 2 and 3.
    void ThreeBaseCharacters() {
        AddCharacter(GameData::CharacterList->BaseCharacters, "Ana", 1);
        AddCharacter(GameData::CharacterList->BaseCharacters, "Bea", 2);
        AddCharacter(GameData::CharacterList->BaseCharacters, "Cleo", 3);
    }
    void StartAndFinish() {
        carousel->LoadingScreenEntrypoint();
        // The frame limit turns a load that never finishes into a failure instead of a hang.
        for (int i = 0; i < 300 && !LayerAtlasLoaderPresent::Loaded; ++i) Frames(1);
        ASSERT_TRUE(LayerAtlasLoaderPresent::Loaded);
    }
    void WaitUntilIdle() {
        // Sliding stays true while the new neighbour is being drawn, even after the movement has
        // ended, so the pictures can be checked once this returns.
        for (int i = 0; i < 600 && carousel->Sliding(); ++i) Frames(1);
        ASSERT_FALSE(carousel->Sliding());
    }
    static SceneObject* Slot(const Ref<SceneObject>& _r) { return _r.Get(); }
    // What a slot shows: the sprite of its hair layer ("Hair3 2": library 3, item 1), "(none)" if undrawn.
    static std::string Shows(SceneObject* _slot) {
        auto* hair = _slot->Child(1)->FindChild("Hair")->GetComponent<LayerAtlasPresent>();
        return NameOf(hair->canvas->sprite);
    }
    std::string LabelText() const { return label->GetComponent<Text>()->text; }
    std::vector<std::string> SavedNames() const {
        // Reads the file back instead of the list in memory, so it proves that the write took
        // place.
        auto list = SaveCharacters::LoadFrom(folder.File("characters.xml"));
        std::vector<std::string> names;
        for (auto& c : list->BaseCharacters) names.push_back(c->Name);
        return names;
    }
    void ConfirmDelete() {
        del->Invoke();
        ASSERT_TRUE(panel->ActiveSelf()) << "the confirmation opens first";
        // The deletion, the write and the exchange of slots all happen within this press; only the
        // redrawing of a slot takes further frames.
        yes->Invoke();
        EXPECT_FALSE(panel->ActiveSelf());
    }
};

TEST_F(CarouselTest, SetUpShowsTheNewestDrawsHerLeftNeighbourAndOnlyQueuesTheRest) {
    ThreeBaseCharacters();
    StartAndFinish();
    Frames(3);  // A's libraries are queued once the carousel is ready, a layer a frame
    // The index counts from 0 at the oldest character, so 2 is the newest of three.
    EXPECT_EQ(carousel->Index(), 2);
    EXPECT_EQ(Shows(slots[1]), "Hair3 2") << "C in the centre";
    EXPECT_EQ(Shows(slots[0]), "Hair2 2") << "B drawn on the left";
    EXPECT_EQ(Shows(slots[2]), "(none)") << "no next neighbour";
    const std::vector<std::string> drawn{"Libraries/Hair/Hair 3", "Libraries/Eyes/Eyes 3",
                                         "Libraries/Hair/Hair 2", "Libraries/Eyes/Eyes 2"};
    EXPECT_EQ(libs.loadOrder, drawn) << "the centre first, layer by layer, then the left; A is not drawn";
    const std::deque<std::string> queued{"Libraries/Hair/Hair 1", "Libraries/Eyes/Eyes 1"};
    EXPECT_EQ(Cache::DynamicCacheQueue, queued) << "A's libraries wait for the background loader";
    EXPECT_TRUE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    EXPECT_TRUE(del->Interactable());
    EXPECT_EQ(LabelText(), "Cleo");
    EXPECT_TRUE(plate->ActiveSelf());
}

// However many girls are saved, the loading screen waits for the two that show; the carousel then
// queues only the girl beyond the neighbour, and the next one each time it turns.
TEST_F(CarouselTest, ManyGirlsAreReadyAfterTheTwoThatShowAndQueuedAsItTurns) {
    // The libraries repeat every four girls: girl 49 uses library 2, girl 48 library 1, girl 47
    // library 4 and girl 46 library 3. Neighbours therefore never share a library, and the names
    // in the queue tell who was queued.
    for (int i = 0; i < 50; ++i)
        AddCharacter(GameData::CharacterList->BaseCharacters, "Girl " + std::to_string(i), i % 4 + 1);
    carousel->LoadingScreenEntrypoint();
    int frames = 0;
    for (; frames < 300 && !LayerAtlasLoaderPresent::Loaded; ++frames) Frames(1);
    ASSERT_TRUE(LayerAtlasLoaderPresent::Loaded);
    EXPECT_LT(frames, 10) << "the loading screen does not wait for the other 48";
    EXPECT_EQ(libs.loadOrder.size(), 4u) << "two girls of two layers drawn";
    Frames(3);
    // Girl 47 (library 4) is the one beyond the left neighbour.
    const std::deque<std::string> beyond{"Libraries/Hair/Hair 4", "Libraries/Eyes/Eyes 4"};
    EXPECT_EQ(Cache::DynamicCacheQueue, beyond) << "only the next girl beyond is queued";
    // Emptied so that the next check sees only what the turn itself adds.
    Cache::DynamicCacheQueue.clear();
    left->Invoke();
    WaitUntilIdle();
    Frames(3);
    EXPECT_EQ(carousel->Index(), 48);
    const std::deque<std::string> next{"Libraries/Hair/Hair 3", "Libraries/Eyes/Eyes 3"};
    EXPECT_EQ(Cache::DynamicCacheQueue, next) << "girl 46 is queued as the carousel turns";
    EXPECT_EQ(Shows(Slot(carousel->character1)), "Hair4 2") << "girl 47 drawn on the left";
}

TEST_F(CarouselTest, SlidingLeftTurnsTheSlotsAndDrawsTheNewLeftNeighbour) {
    ThreeBaseCharacters();
    StartAndFinish();
    left->Invoke();
    EXPECT_EQ(LabelText(), "Bea") << "the name changes as the slide starts";
    EXPECT_FALSE(left->Interactable());
    EXPECT_FALSE(play->Interactable()) << "the scene's other buttons wait too";
    // The slots turn in a ring: left becomes centre, centre becomes right, and right becomes left.
    // Only the slot that jumps to the far side needs a new picture, as the other two already show
    // the right characters.
    EXPECT_EQ(Slot(carousel->character2), slots[0]) << "B's slot is the centre now";
    EXPECT_EQ(Slot(carousel->character3), slots[1]) << "C's slot goes right";
    EXPECT_EQ(Slot(carousel->character1), slots[2]) << "the old right slot jumps left";
    // An anchor at x = 0 is the left edge of the parent. The slot has to be there before the new
    // neighbour is drawn into it.
    EXPECT_EQ(slots[2]->Rect().anchorMax, Vec2(0, 1)) << "at once";
    WaitUntilIdle();
    EXPECT_EQ(Shows(slots[2]), "Hair1 2") << "A drawn into it";
    EXPECT_EQ(slots[0]->Rect().anchorMin, Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(slots[0]->Rect().extraSize.y, -200);
    EXPECT_FLOAT_EQ(slots[1]->Rect().pivot.x, 0);
    EXPECT_TRUE(left->Interactable());
    EXPECT_TRUE(right->Interactable());
    EXPECT_TRUE(play->Interactable());

    // B to A: nobody left of A, the buttons come back when the slide time is over.
    left->Invoke();
    const int loadsBefore = static_cast<int>(libs.loadOrder.size());
    // 0.8 and then 0.4 of the slide time put the two checks just before and just after its end.
    // With nothing to draw, the slide time alone decides when the buttons return.
    RunSeconds(carousel->slideTime * 0.8f);
    EXPECT_FALSE(right->Interactable());
    RunSeconds(carousel->slideTime * 0.4f);
    EXPECT_TRUE(right->Interactable());
    EXPECT_FALSE(left->Interactable()) << "A is the first";
    EXPECT_EQ(static_cast<int>(libs.loadOrder.size()), loadsBefore) << "no neighbour drawn";
    EXPECT_EQ(LabelText(), "Ana");

    // And back right: C is drawn again into the slot that jumps to the right.
    right->Invoke();
    WaitUntilIdle();
    EXPECT_EQ(carousel->Index(), 1);
    // C's slot was reused on the way to A, so her picture has to be made again here.
    EXPECT_EQ(Shows(Slot(carousel->character3)), "Hair3 2");
    EXPECT_EQ(Shows(Slot(carousel->character2)), "Hair2 2");
}

TEST_F(CarouselTest, ArrowsShowLoadingOnlyWhileDrawingOutlastsTheSlide) {
    ThreeBaseCharacters();
    StartAndFinish();
    // Set only after the start, so that the first load stays quick and just the neighbour's
    // drawing is slow.
    libs.asyncFrames = 60;  // a second per library, longer than the slide
    left->Invoke();
    RunSeconds(carousel->slideTime * 0.5f);
    EXPECT_FALSE(leftAnimator->GetBool("loading")) << "the slide is still running";
    // 1.1 slide times have now passed: the movement is over but the drawing is not, and that is
    // when the arrows show it.
    RunSeconds(carousel->slideTime * 0.6f);
    EXPECT_TRUE(leftAnimator->GetBool("loading"));
    EXPECT_TRUE(rightAnimator->GetBool("loading"));
    EXPECT_FALSE(left->Interactable());
    WaitUntilIdle();
    EXPECT_FALSE(leftAnimator->GetBool("loading"));
    EXPECT_TRUE(left->Interactable());
}

TEST_F(CarouselTest, DeletingTheNewestBringsHerLeftNeighbourToTheCentre) {
    ThreeBaseCharacters();
    StartAndFinish();
    ConfirmDelete();
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"Ana", "Bea"})) << "written before any redraw";
    EXPECT_EQ(Slot(carousel->character2), slots[0]) << "B, drawn on the left, moves to the centre";
    EXPECT_EQ(slots[0]->Rect().anchorMin, Vec2(0.5f, 0)) << "at once";
    // The centre slot is free once C is deleted, so it is reused for A, the new left neighbour.
    // The old right slot keeps its part.
    EXPECT_EQ(Slot(carousel->character1), slots[1]) << "C's slot goes left";
    EXPECT_EQ(slots[1]->Rect().anchorMax, Vec2(0, 1));
    EXPECT_EQ(LabelText(), "Bea");
    EXPECT_FALSE(del->Interactable()) << "busy while A is drawn";
    WaitUntilIdle();
    EXPECT_EQ(Shows(slots[1]), "Hair1 2") << "redrawn with A";
    EXPECT_TRUE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
}

TEST_F(CarouselTest, DeletingTheFirstBringsTheRightNeighbourToTheCentre) {
    ThreeBaseCharacters();
    StartAndFinish();
    left->Invoke();
    WaitUntilIdle();
    left->Invoke();
    WaitUntilIdle();
    ASSERT_EQ(carousel->Index(), 0);
    // Two slides have turned the ring, so the slots are taken by the part they play now: slots[2]
    // is the centre with A, slots[0] the right with B, and slots[1] the left with no neighbour to
    // show.
    SceneObject* oldCenter = Slot(carousel->character2);
    SceneObject* oldRight = Slot(carousel->character3);
    SceneObject* oldLeft = Slot(carousel->character1);
    ConfirmDelete();
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"Bea", "Cleo"}));
    EXPECT_EQ(Slot(carousel->character2), oldRight);
    EXPECT_EQ(Shows(oldRight), "Hair2 2") << "B was drawn on the right already";
    EXPECT_EQ(Slot(carousel->character3), oldCenter);
    EXPECT_EQ(Slot(carousel->character1), oldLeft) << "the left slot is not touched";
    // The index does not change, but the list has moved up, so 0 now means B.
    EXPECT_EQ(carousel->Index(), 0);
    EXPECT_EQ(LabelText(), "Bea");
    WaitUntilIdle();
    EXPECT_EQ(Shows(oldCenter), "Hair3 2") << "redrawn with C";
    EXPECT_EQ(oldCenter->Rect().pivot, Vec2(0, 0.5f));
}

TEST_F(CarouselTest, DeletingTheOnlyCharacterOfThePhotoRoomGoesBackToTheLevelSelect) {
    // Registrations may already exist from the fixture or an earlier test, so the scene is added
    // only when it is unknown.
    if (!SceneManager::IsRegistered(SceneNames::Transition))
        SceneManager::Register(SceneNames::Transition, [](Scene&) {});
    // Has to be set before the start, since it decides which of the two lists the carousel shows
    // and deletes from.
    SceneData::sceneToLoad = SceneNames::PhotoRoom;
    GameData::LevelCount = 5;
    AddCharacter(GameData::CharacterList->FullCharacters, "Dee", 4);
    StartAndFinish();
    EXPECT_EQ(SceneData::LastLevel, 5) << "the studio's page, after the last level";
    EXPECT_EQ(Shows(slots[1]), "Hair4 2");
    ConfirmDelete();
    EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty());
    EXPECT_TRUE(SaveCharacters::LoadFrom(folder.File("characters.xml"))->FullCharacters.empty());
    // Leaving goes through the transition scene: sceneToLoad names the final destination, while
    // the scene that becomes active a frame later is the transition.
    EXPECT_EQ(SceneData::sceneToLoad, SceneNames::LevelSelect);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), SceneNames::Transition);
}

TEST_F(CarouselTest, DeletingTheOnlyBaseCharacterHidesHerAndTheChoicePanel) {
    AddCharacter(GameData::CharacterList->BaseCharacters, "Eve", 1);
    SceneObject* choice = SceneObject::Create("Choice Panel");
    // The carousel's own panel field is the choice panel; the fixture's member of the same name is
    // the delete confirmation.
    carousel->panel = choice;
    int evaluated = 0;
    carousel->onLastCharacterDeleted.AddListener([&] { ++evaluated; });
    StartAndFinish();
    ConfirmDelete();
    EXPECT_FALSE(choice->ActiveSelf());
    EXPECT_EQ(evaluated, 1) << "the buildings evaluate themselves again";
    EXPECT_FALSE(slots[1]->ActiveSelf()) << "no picture of a deleted character";
    EXPECT_FALSE(plate->ActiveSelf());
    EXPECT_FALSE(del->Interactable()) << "nothing left to delete";
    // Pressing both buttons again with an empty list must do no harm, and the saved list must stay
    // empty.
    del->Invoke();
    yes->Invoke();
    Frames(2);
    EXPECT_TRUE(SaveCharacters::LoadFrom(folder.File("characters.xml"))->BaseCharacters.empty());
}

TEST_F(CarouselTest, TheConfirmationCanBeLeftWithNoOrClose) {
    ThreeBaseCharacters();
    StartAndFinish();
    for (Button* leave : {no, close}) {
        del->Invoke();
        EXPECT_TRUE(panel->ActiveSelf());
        leave->Invoke();
        EXPECT_FALSE(panel->ActiveSelf());
    }
    EXPECT_EQ(GameData::CharacterList->BaseCharacters.size(), 3u);
    // Opening and leaving the confirmation must not save anything, not even an unchanged list.
    EXPECT_FALSE(std::filesystem::exists(folder.File("characters.xml"))) << "nothing written";
}

TEST_F(CarouselTest, TheBackKeyClosesTheConfirmationAndItAsksAgainNextTime) {
    ThreeBaseCharacters();
    auto* back = SceneObject::Create("Back Key")->AddComponent<AndroidBackButton>();
    StartAndFinish();
    del->Invoke();
    ASSERT_TRUE(panel->ActiveSelf());
    // Called directly in place of a real key press. The panel has to be hidden rather than
    // destroyed, since the carousel needs it again for the next delete.
    back->OnBack();
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(carousel->deletePanel) << "closed, not destroyed";
    del->Invoke();
    EXPECT_TRUE(panel->ActiveSelf()) << "the next delete asks again";
    EXPECT_EQ(GameData::CharacterList->BaseCharacters.size(), 3u);
    // With the panel gone there is nothing to ask with, so a press on delete must leave the list
    // alone.
    SceneObject::Destroy(panel);
    Frames(1);
    del->Invoke();
    Frames(1);
    EXPECT_EQ(GameData::CharacterList->BaseCharacters.size(), 3u) << "never deleted without asking";
}

TEST_F(CarouselTest, AFailedWriteKeepsTheCharacter) {
    ThreeBaseCharacters();
    StartAndFinish();
    // A directory that already has the file's name makes opening it for writing fail, without
    // depending on access rights.
    std::filesystem::create_directory(folder.File("characters.xml"));  // a file that cannot be written
    ConfirmDelete();
    // The list in memory must still match what is on disk, so a failed write leaves all three
    // characters in place.
    EXPECT_EQ(GameData::CharacterList->BaseCharacters.size(), 3u);
    EXPECT_EQ(carousel->Index(), 2);
    EXPECT_EQ(Slot(carousel->character2), slots[1]) << "nothing moved";
    EXPECT_TRUE(LogContains("Could not delete the character"));
    // The button is usable again, so the player can repeat the attempt.
    EXPECT_TRUE(del->Interactable());
}

TEST_F(CarouselTest, AnEmptyListIsReadyAtOnceAndOffersNothing) {
    carousel->LoadingScreenEntrypoint();
    // No frame has run yet: with nobody to draw, the loading screen must not be kept waiting at
    // all.
    EXPECT_TRUE(LayerAtlasLoaderPresent::Loaded);
    // Without characters the presses are not even connected, so no handler can reach into an empty
    // list.
    EXPECT_EQ(left->onClick.ListenerCount(), 0);
    EXPECT_EQ(del->onClick.ListenerCount(), 0);
    EXPECT_FALSE(del->Interactable());
    EXPECT_FALSE(right->Interactable());
    EXPECT_FALSE(plate->ActiveSelf());
}

TEST_F(CarouselTest, ACarouselInAHiddenPanelIsDrawnForWhenThePanelOpens) {
    ThreeBaseCharacters();
    SceneObject* hidden = SceneObject::Create("Choice Panel");
    for (SceneObject* s : slots) s->SetParent(hidden, false);
    plate->SetParent(hidden, false);
    // Only the slots and the plate are hidden. The carousel sits on an object of its own and stays
    // active, so it can still run its loading.
    hidden->SetActive(false);
    StartAndFinish();
    hidden->SetActive(true);
    // Checked right after opening, without a frame, so the pictures must have been drawn while the
    // panel was hidden.
    EXPECT_EQ(Shows(slots[1]), "Hair3 2");
    EXPECT_EQ(Shows(slots[0]), "Hair2 2");
    EXPECT_EQ(LabelText(), "Cleo");
    EXPECT_TRUE(plate->ActiveSelf());
}

TEST_F(CarouselTest, TheNamePlateShowsOnlyForNamedCharacters) {
    AddCharacter(GameData::CharacterList->BaseCharacters, "", 1);
    // The named character comes last, so she is the one shown at the start, and one turn to the
    // left reaches the unnamed one.
    AddCharacter(GameData::CharacterList->BaseCharacters, "Fay", 2);
    StartAndFinish();
    EXPECT_TRUE(plate->ActiveSelf());
    EXPECT_EQ(LabelText(), "Fay");
    left->Invoke();
    EXPECT_FALSE(plate->ActiveSelf()) << "the unnamed one hides it";
    EXPECT_EQ(LabelText(), "");
    WaitUntilIdle();
    // Two extra frames would reveal a label that fills in a text of its own later.
    Frames(2);
    EXPECT_EQ(LabelText(), "") << "no prompt in the carousel";
}

TEST_F(CarouselTest, SetLastShowsTheNewestAgain) {
    ThreeBaseCharacters();
    StartAndFinish();
    left->Invoke();
    WaitUntilIdle();
    // Added to the list while the carousel stands on B, which does not notice until SetLast is
    // called.
    AddCharacter(GameData::CharacterList->BaseCharacters, "Gia", 4);
    carousel->SetLast();
    // The second call comes while the first is still at work. The checks below expect the same
    // result as from a single call: the new character in the centre, and C on her left.
    carousel->SetLast();  // one routine at a time
    for (int i = 0; i < 100; ++i) Frames(1);
    EXPECT_EQ(carousel->Index(), 3);
    EXPECT_EQ(Shows(Slot(carousel->character2)), "Hair4 2");
    EXPECT_EQ(Shows(Slot(carousel->character1)), "Hair3 2");
    EXPECT_EQ(LabelText(), "Gia");
    EXPECT_FALSE(right->Interactable());
}
}  // namespace
