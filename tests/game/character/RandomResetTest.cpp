/*
 * Tests the randomize and reset buttons, mostly with layers whose random choices are planned, so
 * that the outcome of each draw is known. ButtonRandom calls SetRandomValues on its registered
 * layers in a shuffled order and, in the Dressup scene, may draw the dress once more to complete
 * the outfit. ButtonReset asks its layers whether they are at their defaults and enables its
 * button if one is not. The two keep separate lists, so a layer has to be registered with each
 * button that should know it.
 */
#include <set>

#include "game/character/ButtonRandom.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerWorld.h"
#include "platform/core/Random.h"

namespace {
// A layer whose random choice is scripted: SetRandomValues sets the next planned colour.
class PlannedLayer : public LayerAtlasReadOnly {
  public:
    // Shared by all planned layers, so draws of different layers land in one list in the order
    // they happen. It points into the running fixture and is null between tests, when nothing is
    // recorded.
    static inline std::vector<std::string>* Journal = nullptr;
    // One colour for each draw. The last one repeats when the plan runs out, and an empty plan
    // always gives 0.
    std::vector<int> plan;
    int randomCalls = 0;
    int defaultAsks = 0;
    void SetRandomValues() override {
        if (Journal) Journal->push_back(Name());
        // With the plan {-1, 3} the first draw gives -1 and every later one 3. The empty case is
        // tested first because size() - 1 would wrap around to a huge index.
        const int c =
            plan.empty() ? 0 : plan[std::min<size_t>(static_cast<size_t>(randomCalls), plan.size() - 1)];
        ++randomCalls;
        // Uses the setter and not the Color field, so the reset button is re-checked as after a
        // real choice.
        SetColor(c);
    }

  protected:
    // Wraps the default test to count how often it is asked. The base Awake runs first so that its
    // version of the test is the one wrapped, and base is a copy, so the new function does not
    // call itself.
    void Awake() override {
        LayerAtlasReadOnly::Awake();
        auto base = IsDefaultValue;
        IsDefaultValue = [this, base] {
            ++defaultAsks;
            return base();
        };
    }
};

class RandomResetTest : public LayerWorld {
  protected:
    std::vector<std::string> journal;
    ButtonRandom* random = nullptr;
    ButtonReset* reset = nullptr;
    Button* resetButton = nullptr;

    void SetUp() override {
        LayerWorld::SetUp();
        PlannedLayer::Journal = &journal;
        random = SceneObject::Create("Random")->AddComponent<ButtonRandom>();
        // "Rochie" is in both lists, so a worn dress counts as top and bottom at once.
        random->topGarments = {"Bluza", "Rochie"};
        random->bottomGarments = {"Pantaloni", "Fusta", "Rochie"};
        {
            // Keeps Awake back until both components are on the object, so ButtonReset can find
            // its Button.
            BuildScope scope;
            SceneObject* o = SceneObject::Create("Reset");
            resetButton = o->AddComponent<Button>();
            reset = o->AddComponent<ButtonReset>();
        }
    }
    void TearDown() override {
        PlannedLayer::Journal = nullptr;
        LayerWorld::TearDown();
    }
    // The plan is set after Awake, which is early enough because it is first read in
    // SetRandomValues.
    PlannedLayer* Planned(const std::string& _name, std::vector<int> _plan) {
        auto* l = MakeLayer<PlannedLayer>(_name);
        l->plan = std::move(_plan);
        return l;
    }
};
}  // namespace

// A single cycle means that no element of a list of two or more stays in its place. Zero and
// negative lengths give an empty list.
TEST_F(RandomResetTest, ShuffledIndexListIsOneCycle) {
    EXPECT_TRUE(ButtonRandom::GetShuffledIndexList(0).empty());
    EXPECT_TRUE(ButtonRandom::GetShuffledIndexList(-4).empty());
    EXPECT_EQ(ButtonRandom::GetShuffledIndexList(1), std::vector<int>{0});
    std::set<std::vector<int>> threes;
    // Two elements have just one such order. Three have two, {1, 2, 0} and {2, 0, 1}; the seeds
    // must produce both and nothing else.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        ASSERT_EQ(ButtonRandom::GetShuffledIndexList(2), (std::vector<int>{1, 0}));
        threes.insert(ButtonRandom::GetShuffledIndexList(3));
        // Seven elements: following the permutation from 0 visits all of them before coming back.
        std::vector<int> seven = ButtonRandom::GetShuffledIndexList(7);
        int at = 0, steps = 0;
        // For example {1, 2, 0} goes 0, 1, 2, 0 in three steps. The limit of 10 ends the loop if
        // the path never returns to 0.
        do {
            at = seven[static_cast<size_t>(at)];
            ++steps;
        } while (at != 0 && steps < 10);
        ASSERT_EQ(steps, 7) << "seed " << seed;
    }
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
}

TEST_F(RandomResetTest, RandomizeVisitsLayersInTheShuffledOrderAndBursts) {
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (const char* n : names) random->RegisterLayer(Planned(n, {1}));
    random->randomParticlesPosition = Anchor("Burst here", {50, 60});
    // Seeding twice with the same number makes the list drawn here equal to the one inside
    // Randomize, as long as Randomize draws its list before using any other random number.
    Random::Seed(99);
    std::vector<std::string> expected;
    for (int k : ButtonRandom::GetShuffledIndexList(5)) expected.push_back(names[k]);
    Random::Seed(99);
    random->Randomize();
    EXPECT_EQ(journal, expected);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].size, 200);
    EXPECT_EQ(bursts[0].distance, 500);
    const Vec3 p = random->randomParticlesPosition->Rect().WorldPosition();
    EXPECT_EQ(bursts[0].position, Vec2(p.x, p.y));
}

TEST_F(RandomResetTest, DressupAlwaysEndsWithATopAndABottom) {
    struct Case {
        const char* what;
        const char* scene;
        std::vector<int> dress, blouse, skirt;
        bool registerDress;
        int expectedDressDraws;
    };
    const Case cases[] = {
        {"top and bottom worn", "Dressup", {-1}, {1}, {1}, true, 1},
        {"no top: a dress is drawn again", "Dressup", {-1, 3}, {-1}, {1}, true, 2},
        {"no bottom: a dress is drawn again", "Dressup", {-1, 3}, {2}, {-1}, true, 2},
        {"the dress itself counts as both", "Dressup", {4}, {-1}, {-1}, true, 1},
        {"outside Dressup the names mean nothing", "Makeup", {-1}, {-1}, {-1}, true, 1},
        {"no dress registered: nothing extra", "Dressup", {-1}, {-1}, {-1}, false, 0},
    };
    // All cases share one ButtonRandom, so its layers, both groups and the remembered dress are
    // cleared by hand; otherwise garments of the previous case would still count.
    for (const Case& c : cases) {
        SceneData::sceneToLoad = c.scene;
        random->layers.clear();
        random->topGroup.clear();
        random->botGroup.clear();
        random->rochie.Reset();
        // Made even when it is not registered, so that its count of 0 draws can be checked.
        PlannedLayer* dress = Planned("Rochie", c.dress);
        if (c.registerDress) random->RegisterLayer(dress);
        random->RegisterLayer(Planned("Bluza", c.blouse));
        random->RegisterLayer(Planned("Fusta", c.skirt));
        // Never worn, so only the skirt or the dress can supply the bottom.
        random->RegisterLayer(Planned("Pantaloni", {-1}));
        random->Randomize();
        // With dress {-1, 3} and blouse {-1} the first round leaves no top, so the dress is drawn
        // again and gets 3: two draws.
        EXPECT_EQ(dress->randomCalls, c.expectedDressDraws) << c.what;
        if (std::string(c.scene) != "Dressup") {
            EXPECT_TRUE(random->topGroup.empty() && random->botGroup.empty()) << c.what;
        }
    }
}

TEST_F(RandomResetTest, ResetButtonIsInteractableWhileAnyLayerHasAChoice) {
    reset->Check();
    EXPECT_FALSE(resetButton->Interactable()) << "nothing registered";
    auto* a = Planned("A", {});
    auto* b = Planned("B", {});
    auto* c = Planned("C", {});
    for (auto* l : {a, b, c}) reset->RegisterLayer(l);
    // Enabled by hand so that the check has something to change.
    resetButton->SetInteractable(true);
    reset->Check();
    EXPECT_FALSE(resetButton->Interactable()) << "all at their defaults";

    b->SetColor(2);
    EXPECT_TRUE(resetButton->Interactable()) << "the layer's own setter re-checks";
    // The setter's own check has already asked the layers, so the counters start again. Layers are
    // asked in the order a, b, c, and b has a choice, so c must not be reached.
    a->defaultAsks = b->defaultAsks = c->defaultAsks = 0;
    reset->Check();
    EXPECT_EQ(c->defaultAsks, 0) << "asking stops at the first layer with a choice";

    reset->ResetToDefault();
    EXPECT_EQ(b->Color, -1);
    EXPECT_FALSE(resetButton->Interactable());
}

// Uses real full layers without a seed, so the result has to hold for whatever is drawn. Index -1
// leads to the library numbered 0.
TEST_F(RandomResetTest, RandomizeOfPlainFullLayersEnablesReset) {
    libs.Add("Libraries/Eyes/Eyes 0", libs.Range(0, 6));
    libs.Add("Libraries/Nose/Nose 0", libs.Range(0, 6));
    for (const char* n : {"Eyes", "Nose"}) {
        auto* layer = MakeLayer<LayerAtlasFull>(n);
        layer->Initialize(-1, -1);
        random->RegisterLayer(layer);
        reset->RegisterLayer(layer);
    }
    reset->Check();
    ASSERT_FALSE(resetButton->Interactable());
    random->Randomize();
    EXPECT_TRUE(resetButton->Interactable());
}

TEST_F(RandomResetTest, OnlyOneResetButtonIsRegisteredAtATime) {
    EXPECT_EQ(ButtonReset::Instance.Get(), reset);
    // Created while the first still holds the slot, so it neither replaces it nor gets a button.
    auto* second = SceneObject::Create("Second")->AddComponent<ButtonReset>();
    EXPECT_EQ(ButtonReset::Instance.Get(), reset);
    EXPECT_FALSE(second->button) << "an unregistered reset button does not look up its button";
    second->ResetToDefault();  // nothing registered: nothing happens

    // The slot becomes empty and does not pass to second, although that still exists. Only a reset
    // button created afterwards takes it.
    SceneObject::Destroy(reset->Owner());
    Frames(1);
    EXPECT_EQ(ButtonReset::Instance.Get(), nullptr);
    auto* layer = Planned("A", {});
    layer->SetColor(3);  // no reset button: no check, no crash
    auto* third = SceneObject::Create("Third")->AddComponent<ButtonReset>();
    EXPECT_EQ(ButtonReset::Instance.Get(), third);
}
