// Undo and redo of the player's changes, locks against randomize, and open panels that follow.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/character/ButtonRandom.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerWorld.h"
#include "game/editor/EditHistory.h"
#include "game/editor/LayerAtlasLoader.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"

namespace {
// Dresses a small character from fixture libraries, registers its layers with the randomize and
// reset buttons, and checks how the edit history, locks and panel marks follow changes. The layers
// are wired to affect one another: the picker drives the hair's index, the top shares its choices
// with the coat, and the dress excludes top and skirt. Seen() takes a snapshot of the visible
// state, so a test can compare whole looks before and after a step. A change is followed by a
// frame before the history is asked about it.
class EditHistoryTest : public LayerWorld {
  protected:
    using Look = std::vector<std::tuple<std::string, int, int, std::string>>;

    void SetUp() override {
        LayerWorld::SetUp();
        SceneData::sceneToLoad = "Dressup";
        LayerAtlasLoader::Loaded = true;
        for (int i = 1; i <= 3; ++i) {
            // Each hair file and its thumbnails get their own name prefix, such as h1 and t1, so a
            // snapshot differs when only the index changes.
            libs.Add("Libraries/Hair/Hair " + std::to_string(i), FixtureLibraries::Range(1, 6),
                     "h" + std::to_string(i) + " !!");
            libs.Add("Libraries/Hair/Hair Thumbnails " + std::to_string(i), FixtureLibraries::Range(1, 6),
                     "t" + std::to_string(i) + " !!");
        }
        libs.Add("Libraries/Hair Color/Hair Color", FixtureLibraries::Range(1, 3));
        for (const char* g : {"Bluza", "Bluza Coat", "Fusta", "Rochie"})
            for (int i = 0; i <= 1; ++i)
                libs.Add(std::string("Libraries/") + g + "/" + g + " " + std::to_string(i),
                         FixtureLibraries::Range(1, 8));

        hair = MakeLayer<LayerAtlasFull>("Hair");
        // The picker's colour becomes the hair's index: its three colours stand for the three hair
        // files.
        picker = MakeLayer<LayerAtlasFull>("Hair Color", [&](LayerAtlasFull& _l) {
            _l.soloIndex = true;
            _l.colorToIndexLinkedLayers = {Ref<LayerAtlas>(hair)};
        });
        coat = MakeLayer<LayerAtlasFull>("Bluza Coat");
        // Choices past the cutoff go to the coat: colour 1 puts on a top, colour 6 a coat.
        top = MakeLayer<LayerAtlasFull>("Bluza", [&](LayerAtlasFull& _l) {
            _l.compositeLayer = Ref<LayerAtlas>(coat);
            _l.compositeCutoff = 4;
        });
        skirt = MakeLayer<LayerAtlasFull>("Fusta");
        // Putting on the dress takes off both of these layers, so one tap changes three layers at
        // once.
        dress = MakeLayer<LayerAtlasFull>("Rochie", [&](LayerAtlasFull& _l) {
            _l.exclusiveLayers = {Ref<LayerAtlas>(top), Ref<LayerAtlas>(skirt)};
        });
        // The arguments are index and colour, and a colour of -1 means nothing is worn. The
        // character starts with hair, a top and a skirt, but no coat and no dress.
        hair->Initialize(0, 1);
        picker->Initialize(0, 0);
        coat->Initialize(0, -1);
        top->Initialize(0, 2);
        skirt->Initialize(0, 1);
        dress->Initialize(0, -1);

        random = SceneObject::Create("Random")->AddComponent<ButtonRandom>();
        // "Rochie" stands in both lists because a dress serves as top and bottom together.
        random->topGarments = {"Bluza", "Rochie"};
        random->bottomGarments = {"Fusta", "Rochie"};
        {
            BuildScope scope;
            SceneObject* o = SceneObject::Create("Reset");
            resetButton = o->AddComponent<Button>();
            reset = o->AddComponent<ButtonReset>();
        }
        for (LayerAtlas* l : All()) {
            random->RegisterLayer(l);
            reset->RegisterLayer(l);
        }
        // Brings the reset button in line with the starting look before any snapshot reads it.
        reset->Check();
        // Made after the layers have their starting values, so those are the point that undo leads
        // back to. The first change of a test is expected to bring the count to 1.
        history = SceneObject::Create("History")->AddComponent<EditHistory>();
        history->undoButton = SceneObject::Create("Undo")->AddComponent<Button>();
        history->redoButton = SceneObject::Create("Redo")->AddComponent<Button>();
        Frames(2);
    }
    void TearDown() override {
        // The flag is static and one test lowers it, so it is raised again for whatever runs next.
        LayerAtlasLoader::Loaded = true;
        LayerWorld::TearDown();
    }
    // The hair must stay first: a test reads its colour from entry 0 of the snapshot.
    std::vector<LayerAtlas*> All() const { return {hair, picker, top, coat, skirt, dress}; }

    // Everything the player sees of the layers: choices, pictures, the hair's thumbnails, reset.
    Look Seen() const {
        Look look;
        for (LayerAtlas* l : All()) look.emplace_back(l->Name(), l->Index, l->Color, Shown(l));
        // The thumbnails follow the hair's index, so an undo that restored the layer but not its
        // thumbnails would show up here.
        const SpritePtr thumb = hair->thumbnails ? hair->thumbnails->GetSprite(0, "Hair") : nullptr;
        look.emplace_back("thumbnails", 0, 0, NameOf(thumb));
        look.emplace_back("reset", resetButton->IsInteractable(), 0, "");
        return look;
    }

    LayerAtlasFull* hair = nullptr;
    LayerAtlasFull* picker = nullptr;
    LayerAtlasFull* top = nullptr;
    LayerAtlasFull* coat = nullptr;
    LayerAtlasFull* skirt = nullptr;
    LayerAtlasFull* dress = nullptr;
    ButtonRandom* random = nullptr;
    ButtonReset* reset = nullptr;
    Button* resetButton = nullptr;
    EditHistory* history = nullptr;
};
}  // namespace

TEST_F(EditHistoryTest, EachKindOfStepUndoesAndRedoesExactly) {
    struct Step {
        const char* what;
        std::function<void()> make;
    };
    // The order matters, since each step starts from the look the one before left. The dress has
    // to be on before a top can replace it, and reset needs the changes made by the earlier steps.
    const std::vector<Step> steps = {
        {"item tap", [&] { hair->SetColor(4, true); }},
        {"colour through a link", [&] { picker->SetColor(2, true); }},
        {"dress takes off top and skirt", [&] { dress->SetColor(3, true); }},
        {"top brings back a top", [&] { top->SetColor(1, true); }},
        {"coat on the composite", [&] { top->SetColor(6, true); }},
        {"randomize", [&] { random->Randomize(); }},
        {"reset", [&] { reset->ResetToDefault(); }},
    };
    // A fixed seed makes the randomize step repeatable; a draw equal to the current look would
    // fail the check that something changed.
    Random::Seed(7);
    size_t expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const Look before = Seen();
        s.make();
        Frames(1);
        const Look after = Seen();
        ASSERT_NE(before, after) << "the step changed nothing";
        // One more step whatever the number of layers touched: the dress changes itself, top and
        // skirt, yet counts once.
        EXPECT_EQ(history->UndoCount(), ++expected);
        EXPECT_TRUE(history->undoButton->IsInteractable());
        EXPECT_FALSE(history->redoButton->IsInteractable());

        history->Undo();
        Frames(1);
        EXPECT_EQ(Seen(), before);
        EXPECT_EQ(history->UndoCount(), expected - 1) << "putting a step back is not a new step";
        EXPECT_TRUE(history->redoButton->IsInteractable());

        // Redo leaves the step in place, so the next round builds on its result and the count
        // grows by one per round.
        history->Redo();
        Frames(1);
        EXPECT_EQ(Seen(), after);
        EXPECT_EQ(history->UndoCount(), expected);
        EXPECT_FALSE(history->CanRedo());
    }
    // All the way back to where the scene started: the reset control is as the loader left it.
    while (history->CanUndo()) history->Undo();
    Frames(1);
    // Entry 0 is the hair and field 2 its colour, set to 1 in SetUp.
    EXPECT_EQ(std::get<2>(Seen()[0]), 1) << "the hair the character came with";
    EXPECT_FALSE(history->undoButton->IsInteractable());
}

TEST_F(EditHistoryTest, NewChangeAfterUndoDropsRedoAndLoadingIsNoStep) {
    hair->SetColor(3, true);
    Frames(1);
    history->Undo();
    Frames(1);
    ASSERT_TRUE(history->CanRedo());
    skirt->SetColor(5, true);
    Frames(1);
    EXPECT_FALSE(history->CanRedo());
    // The hair change was undone and its redo dropped, which leaves the skirt change alone in the
    // history.
    EXPECT_EQ(history->UndoCount(), 1u);

    // What a set-up puts on while it runs is the starting point, not a step.
    LayerAtlasLoader::Loaded = false;
    // Frames pass both while the flag is down and after it is raised, and neither may record this
    // change.
    hair->Initialize(1, 2);
    Frames(2);
    LayerAtlasLoader::Loaded = true;
    Frames(1);
    EXPECT_EQ(history->UndoCount(), 1u);
    hair->SetColor(0, true);
    Frames(1);
    history->Undo();
    Frames(1);
    // Undo returns to the loaded look of index 1 and colour 2, not to index 0 and colour 1 from
    // before the loading.
    EXPECT_EQ(hair->Index, 1);
    EXPECT_EQ(hair->Color, 2);
}

TEST_F(EditHistoryTest, HoldsAtLeastAHundredSteps) {
    for (int i = 0; i < 150; ++i) {
        // The colours run 0, 1, 2, 3, 4, 0 and so on, and the hair starts at 1, so all 150 calls
        // are real changes.
        hair->SetColor(i % 5, true);
        Frames(1);
    }
    EXPECT_GE(history->UndoCount(), 100u);
    int undone = 0;
    while (history->CanUndo()) {
        history->Undo();
        ++undone;
    }
    // Once the history is full, only as many steps as its capacity can be taken back.
    EXPECT_EQ(undone, static_cast<int>(std::min<size_t>(150, EditHistory::Capacity)));
}

TEST_F(EditHistoryTest, RandomizeLeavesLockedLayersAloneDirectlyAndThroughLinks) {
    hair->locked = true;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::Seed(seed);
        random->Randomize();
        ASSERT_EQ(hair->Index, 0) << "seed " << seed;
        ASSERT_EQ(hair->Color, 1) << "seed " << seed;
        // The picker itself is not locked, but it must stay at 0 because a new colour would move
        // the hair's index.
        ASSERT_EQ(picker->Color, 0) << "the picker would re-colour the locked hair";
    }
}

TEST_F(EditHistoryTest, LockedTopIsNeverTakenOffAndCountsAsWorn) {
    top->locked = true;
    // Top and coat share one set of choices, so both are locked to hold the upper garment still.
    coat->locked = true;
    bool dressSeen = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        random->Randomize();
        ASSERT_EQ(top->Color, 2) << "seed " << seed;
        dressSeen = dressSeen || dress->Color != -1;
    }
    EXPECT_FALSE(dressSeen) << "a dress would take off the locked top";

    // Locked while not worn, it still counts as worn: the garment rule adds no dress over it.
    auto* rule = SceneObject::Create("Rule")->AddComponent<ButtonRandom>();
    rule->topGarments = random->topGarments;
    rule->bottomGarments = random->bottomGarments;
    rule->RegisterLayer(top);
    rule->RegisterLayer(skirt);
    rule->rochie.Reset(dress);
    // The lock is lifted just long enough to take the top off, then set again with colour -1.
    top->locked = false;
    top->SetDefaultValues();
    top->locked = true;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        dress->SetDefaultValues();
        rule->Randomize();
        ASSERT_EQ(dress->Color, -1) << "seed " << seed << ": a dress over the locked top";
        ASSERT_EQ(top->Color, -1) << "seed " << seed;
    }
    top->locked = coat->locked = false;
    rule->Randomize();
    // A draw past the cutoff lands on the coat, so either layer counts as a top.
    EXPECT_TRUE(top->Color != -1 || coat->Color != -1) << "unlocked, a top is drawn again";
}

TEST_F(EditHistoryTest, OpenPanelsMarkWhatSheWearsAfterRandomizeAndReset) {
    std::vector<FakePreplacedButton*> buttons;
    for (LayerAtlasFull* l : {hair, top, skirt, dress}) {
        auto* b = SceneObject::Create(l->Name() + " Tab")->AddComponent<FakePreplacedButton>();
        l->toolButtonNew.Reset(b);
        // Buttons are stored in the same order as the layers below, because the check pairs them
        // by position.
        buttons.push_back(b);
    }
    const std::vector<LayerAtlasFull*> layers = {hair, top, skirt, dress};
    // Compares only the latest mark a button received, so marks passed through on the way are
    // allowed. A failed ASSERT here leaves the lambda, not the test.
    auto marksFollow = [&](const std::string& _when) {
        for (size_t i = 0; i < layers.size(); ++i) {
            ASSERT_FALSE(buttons[i]->setIndexCalls.empty()) << _when << ": " << layers[i]->Name();
            EXPECT_EQ(buttons[i]->setIndexCalls.back().first, layers[i]->CurrentItem())
                << _when << ": " << layers[i]->Name();
        }
    };
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        random->Randomize();
        marksFollow("randomize, seed " + std::to_string(seed));
    }
    reset->ResetToDefault();
    marksFollow("reset");
    top->SetColor(2, true);
    Frames(1);
    history->Undo();
    // No frame runs after Undo, so the mark has to move within the call itself.
    marksFollow("undo");
}
