// A change that reaches several layers through links shows on all of them in the same frame, also
// when their libraries are read on the worker and come in at different times.
#include <algorithm>

#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerWorld.h"
#include "game/editor/EditHistory.h"
#include "game/editor/LayerAtlasLoader.h"

namespace {
class LinkedChangeTest : public LayerWorld {
  protected:
    // Eyes whose shape (Color) picks the eyeliner's library; the eye shapes are at hand, the
    // eyeliner for shapes 2 and 3 is read on demand.
    void MakeEyes() {
        OnDemandFamily("Libraries/Eyeliner/Eyeliner", 3);
        libs.Add("Libraries/Eyes/Eyes 1", {1, 2, 3}, "e !!");
        eyeliner = MakeLayer<LayerAtlasReadOnly>("Eyeliner");
        eyes = MakeLayer<LayerAtlasFull>(
            "Eyes", [&](LayerAtlasFull& _l) { _l.colorToIndexLinkedLayers = {eyeliner}; });
        eyeliner->Initialize(0, 1);
        eyes->Initialize(0, 0);
        ASSERT_EQ(Look(), "e 1 + s 2");
    }
    std::string Look() const { return Shown(eyes) + " + " + Shown(eyeliner); }

    LayerAtlasFull* eyes = nullptr;
    LayerAtlasReadOnly* eyeliner = nullptr;
};
}  // namespace

TEST_F(LinkedChangeTest, ANewEyeShapeWaitsForItsEyelinerAndBothShowInOneFrame) {
    MakeEyes();
    libs.asyncFrames = 2;
    eyes->SetColor(1, false);
    EXPECT_EQ(libs.SyncLoads("Libraries/Eyeliner/Eyeliner 2"), 0) << "nothing decoded in the tap's frame";
    EXPECT_EQ(eyes->Color, 1) << "the choice is made at once, only the drawing waits";
    EXPECT_EQ(eyeliner->Index, 1);
    EXPECT_EQ(Look(), "e 1 + s 2") << "the tap's frame: what she wore";
    Frames(1);
    EXPECT_EQ(Look(), "e 1 + s 2") << "no new eyes under the old eyeliner";
    Frames(1);
    EXPECT_EQ(Look(), "e 2 + t 2");
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());

    // Back to a shape whose eyeliner is at hand: both change at once.
    eyes->SetColor(0, false);
    EXPECT_EQ(Look(), "e 1 + s 2");
}

// Hair and Hair Back take the hair colour from the picker through index links and Hair Back the style
// from Hair through a colour link: whichever library comes in last, and with a new style picked
// while they wait, neither shows the new look before the other.
TEST_F(LinkedChangeTest, HairAndHairBackShowTheNewLookTogetherWhicheverArrivesLast) {
    struct Case {
        const char* what;
        int hairFrames;
        int backFrames;
        bool styleMeanwhile;  // a new style picked one frame after the colour
        std::string after;
    };
    const Case cases[] = {
        {"back comes last", 1, 3, false, "t 1 + t 1"},
        {"front comes last", 3, 2, false, "t 1 + t 1"},
        {"style meanwhile, back comes last", 1, 3, true, "t 2 + t 2"},
        {"style meanwhile, front comes last", 3, 1, true, "t 2 + t 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cache::ResetForTests();
        OnDemandFamily("Libraries/Hair/Hair", 2);
        OnDemandFamily("Libraries/Hair Back/Hair Back", 2);
        libs.Add("Libraries/Hair Color/Hair Color", {1, 2});
        libs.framesFor = {{"Libraries/Hair/Hair 2", c.hairFrames},
                          {"Libraries/Hair Back/Hair Back 2", c.backFrames}};
        auto* back = MakeLayer<LayerAtlasReadOnly>("Hair Back");
        auto* hair = MakeLayer<LayerAtlasFull>(
            "Hair", [&](LayerAtlasFull& _l) { _l.colorToColorLinkedLayers = {back}; });
        auto* picker = MakeLayer<LayerAtlasFull>("Hair Color", [&](LayerAtlasFull& _l) {
            _l.soloIndex = true;
            _l.colorToIndexLinkedLayers = {hair, back};
        });
        picker->Initialize(0, 0);
        hair->SetColor(0, false);
        auto look = [&] { return Shown(hair) + " + " + Shown(back); };
        ASSERT_EQ(look(), "s 1 + s 1");

        picker->SetColor(1, false);
        const int last = std::max(c.hairFrames, c.backFrames);
        for (int frame = 0; frame < last; ++frame) {
            EXPECT_EQ(look(), "s 1 + s 1") << "frame " << frame;
            Frames(1);
            if (frame == 0 && c.styleMeanwhile) hair->SetColor(1, false);
        }
        EXPECT_EQ(look(), c.after);
        EXPECT_FALSE(LayerAtlas::LibrariesArriving());
    }
}

TEST_F(LinkedChangeTest, ANewerChangeTakesOverOneStillWaiting) {
    MakeEyes();
    libs.framesFor["Libraries/Eyeliner/Eyeliner 2"] = 2;
    libs.framesFor["Libraries/Eyeliner/Eyeliner 3"] = 3;
    eyes->SetColor(1, false);
    Frames(1);
    eyes->SetColor(2, false);
    Frames(1);
    EXPECT_EQ(Look(), "e 1 + s 2") << "the first change's eyeliner came in, but it is not shown";
    Frames(1);
    EXPECT_EQ(Look(), "e 1 + s 2");
    Frames(1);
    EXPECT_EQ(Look(), "e 3 + u 2") << "the last change, whole";

    // A change to a layer whose change still waits goes with it: nothing half-finished shows.
    eyes->SetColor(1, false);
    eyeliner->SetColor(0);
    EXPECT_EQ(Look(), "e 3 + u 2");
    Frames(2);
    EXPECT_EQ(Look(), "e 2 + t 1");
}

TEST_F(LinkedChangeTest, ALayerThatGoesWhileItsLibraryIsReadDoesNotHoldTheOthers) {
    MakeEyes();
    libs.asyncFrames = 4;
    eyes->SetColor(1, false);
    Frames(1);
    SceneObject::Destroy(eyeliner->Owner());
    Frames(4);
    EXPECT_EQ(Shown(eyes), "e 2");
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());
}

// A step back puts each layer back on its own; it is still one change and shows whole.
TEST_F(LinkedChangeTest, UndoAndRedoShowTheEyesAndTheirEyelinerTogether) {
    MakeEyes();
    LayerAtlasLoader::Loaded = true;
    eyes->SetColor(1, false);
    Frames(1);
    auto* history = SceneObject::Create("History")->AddComponent<EditHistory>();
    Frames(1);
    eyes->SetColor(2, false);
    Frames(2);
    ASSERT_EQ(Look(), "e 3 + u 2");
    ASSERT_EQ(Cache::Find("Libraries/Eyeliner/Eyeliner 2"), nullptr) << "the undo reads it again";

    history->Undo();
    EXPECT_EQ(Look(), "e 3 + u 2");
    Frames(1);
    EXPECT_EQ(Look(), "e 2 + t 2");
    history->Redo();
    EXPECT_EQ(Look(), "e 2 + t 2");
    Frames(1);
    EXPECT_EQ(Look(), "e 3 + u 2");
}

// A randomize is one change too: a new nose does not show before the new eyes and their eyeliner.
TEST_F(LinkedChangeTest, ARandomizeShowsHerWholeInOneFrame) {
    auto pack = std::make_shared<TextAsset>();
    for (int i = 1; i <= 4; ++i) {
        const std::string path = "Libraries/Eyeliner/Eyeliner " + std::to_string(i);
        libs.Add(path, {1, 2}, "l" + std::to_string(i) + " !!");
        pack->text += path + "\n";
    }
    Cache::LoadOnDemand(pack);
    libs.Add("Libraries/Eyes/Eyes 1", {1, 2, 3, 4}, "e !!");
    libs.Add("Libraries/Nose/Nose 1", {1, 2, 3}, "n !!");
    eyeliner = MakeLayer<LayerAtlasReadOnly>("Eyeliner");
    eyes = MakeLayer<LayerAtlasFull>("Eyes",
                                     [&](LayerAtlasFull& _l) { _l.colorToIndexLinkedLayers = {eyeliner}; });
    auto* nose = MakeLayer<LayerAtlasReadOnly>("Nose");
    eyeliner->Initialize(3, 0);
    eyes->Initialize(0, 3);
    nose->Initialize(0, -1);
    Frames(2);
    ASSERT_EQ(Look() + " + " + Shown(nose), "e 4 + l4 1 + empty");

    auto* random = SceneObject::Create("Random")->AddComponent<ButtonRandom>();
    random->RegisterLayer(eyes);
    random->RegisterLayer(nose);
    libs.asyncFrames = 2;
    random->Randomize();
    ASSERT_LT(eyes->Color, 3) << "new eyes, so a new eyeliner on its way";
    ASSERT_GE(nose->Color, 0);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Look() + " + " + Shown(nose), "e 4 + l4 1 + empty") << "frame " << frame;
        Frames(1);
    }
    EXPECT_EQ(Shown(eyes), "e " + std::to_string(eyes->Color + 1));
    EXPECT_EQ(Shown(eyeliner), "l" + std::to_string(eyes->Color + 1) + " 1");
    EXPECT_EQ(Shown(nose), "n " + std::to_string(nose->Color + 1));
}
