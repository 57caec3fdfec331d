/*
 * Drives SceneParticleFX through bursts and full-screen showers, stepping simulated frames and
 * reading the Image children left in the scene. The fixture builds a canvas with an effects layer
 * and an audio manager, and MakeFX then adds the component with its templates filled in. A test
 * asks that component for an effect, advances time and checks positions, alpha, sounds and
 * removal. A burst lives for half a second, so the frame counts in the tests are chosen to fall
 * just before or just after that moment. Objects that are expected to vanish are held in Ref,
 * which turns false once they are gone.
 */
#include "game/audio/AudioTestWorld.h"
#include "game/effects/CalmMotion.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SceneParticleFX.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"

namespace {
// The template's own size. A burst asked for with size 0 keeps it, so the default case expects 40.
constexpr float ParticleSize = 40.f;

// Bursts use the default alpha of 1, while MakeFX gives the shower template 0.8. That lets the
// shower test tell a fade back to the template's alpha from a fade to full opacity.
Template<Image> ParticleTemplate(float _alpha = 1.f) {
    // The alpha is captured by value because the template keeps this builder and runs it after the
    // function has returned.
    return Template<Image>([_alpha](SceneObject& _root) {
        _root.name = "Particle";
        _root.Rect().extraSize = {ParticleSize, ParticleSize};
        auto* image = _root.AddComponent<Image>();
        image->color = Color(1, 0.8f, 0.3f, _alpha);
        return image;
    });
}

Template<ParticleBurst> BurstTemplate(int _amount = 20) {
    return Template<ParticleBurst>([_amount](SceneObject& _root) {
        _root.name = "Burst";
        auto* burst = _root.AddComponent<ParticleBurst>();
        burst->particle = ParticleTemplate();
        burst->amount = _amount;
        return burst;
    });
}

class ParticleTest : public AudioTestWorld {
  protected:
    AudioClipPtr sparkle = Clip("sparkle", 0.4f);
    SceneObject* canvas = nullptr;
    SceneObject* effectsParent = nullptr;

    void SetUp() override {
        AudioTestWorld::SetUp();
        // The shower test compares the logged screen size as text, so the size has to be fixed
        // here.
        Screen::SetSize(1080, 1920);
        MakeManager({{"particles", sparkle}});
        canvas = SceneObject::Create("Canvas");
        canvas->Rect().Stretch();
        SceneObject::Create("Background", canvas);
        effectsParent = SceneObject::Create("Effects Layer", canvas);
        effectsParent->Rect().Stretch();
    }

    // All fields are set while the BuildScope is open, and it closes on return, so a test receives
    // a fully wired component. Without a parent, bursts become children of the component's own
    // object.
    SceneParticleFX* MakeFX(int _amount = 20, bool _withParent = false) {
        BuildScope scope;
        SceneObject* object = SceneObject::Create("Particles", canvas);
        object->Rect().Stretch();
        auto* fx = object->AddComponent<SceneParticleFX>();
        fx->particleBurstTemplate = BurstTemplate(_amount);
        fx->particleTemplate = ParticleTemplate(0.8f);
        if (_withParent) fx->particleParent = effectsParent;
        return fx;
    }

    // Looks at direct children only. The raw pointers are good only while the particles live, so
    // tests that step past a removal copy them into Ref first.
    static std::vector<Image*> Particles(SceneObject* _parent) {
        std::vector<Image*> out;
        for (auto& child : _parent->Children())
            if (auto* image = child->GetComponent<Image>()) out.push_back(image);
        return out;
    }
    static int CountSounds(const AudioClipPtr& _clip) {
        int n = 0;
        for (SFX* e : Effects())
            if (ClipOf(e) == _clip) ++n;
        return n;
    }
};
}  // namespace

TEST_F(ParticleTest, BurstThrowsParticlesWithinItsRadiusAndLeavesNothingBehind) {
    struct Case {
        float size, distance;
        float expectedSize, expectedRadius;
    };
    // Default arguments, and the randomize button's big burst.
    const Case cases[] = {{0, 0, ParticleSize, 200}, {200, 500, 200, 500}};
    SceneParticleFX* fx = MakeFX();
    const Vec2 at{400, 900};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The last argument is false here, which lets the burst sound; true keeps it silent.
        Ref<ParticleBurst> burst = fx->CreateParticleBurst(at, c.size, c.distance, false);
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->Owner()->Parent(), fx->Owner());
        EXPECT_FLOAT_EQ(burst->Rect().WorldPosition().x, at.x);
        EXPECT_FLOAT_EQ(burst->Rect().WorldPosition().y, at.y);
        std::vector<Image*> particles = Particles(burst->Owner());
        ASSERT_EQ(particles.size(), 20u);
        for (Image* p : particles) EXPECT_EQ(p->Rect().extraSize, Vec2(c.expectedSize, c.expectedSize));
        // Two tweens run for each particle, so 20 particles give 40.
        EXPECT_EQ(burst->Tweens().size(), 40u);

        Frames(27);  // 0.45 s: nearly at their ends
        float farthest = 0;
        for (Image* p : Particles(burst->Owner())) {
            const float d = p->Rect().LocalPosition().Length();
            EXPECT_LE(d, c.expectedRadius + 0.01f);
            farthest = std::max(farthest, d);
        }
        // The throws are random, so only the farthest one is tested: past 120 for a radius of 200,
        // past 300 for 500.
        EXPECT_GT(farthest, c.expectedRadius * 0.6f) << "the particles do fly out";

        // 0.45 s and 0.1 s make 0.55 s, just past the burst's half second.
        RunSeconds(0.1f);
        EXPECT_FALSE(burst) << "gone after its duration";
    }
    EXPECT_EQ(CountSounds(sparkle), 2) << "one sound per burst";
}

TEST_F(ParticleTest, ParticlesFlyOutAndFadeOverTheirShare) {
    SceneParticleFX* fx = MakeFX();
    ParticleBurst* burst = fx->CreateParticleBurst({540, 960}, 0, 0, true);
    std::vector<Ref<Image>> particles;
    for (Image* p : Particles(burst->Owner())) particles.emplace_back(p);
    Frames(29);  // just short of 0.5 s
    for (auto& p : particles) {
        ASSERT_TRUE(p);
        // A particle thrown to r of the radius fades over r of the flight, so all but the
        // farthest are out before the flight ends (and one with r = 0 is out at once).
        const float r = p->Rect().LocalPosition().Length() / ParticleBurst::DefaultDistance;
        // r is measured slightly before the flight ends, so it reads a little low. The limit of
        // 0.9 leaves room for that: such a particle is out at 0.45 s, and 29 frames are 0.483 s.
        if (r < 0.9f) {
            EXPECT_NEAR(p->color.a, 0.f, 1e-4) << "r=" << r;
        }
    }
}

TEST_F(ParticleTest, BurstWithNoAudioIsSilent) {
    SceneParticleFX* fx = MakeFX();
    ParticleBurst* burst = fx->CreateParticleBurst({100, 100}, 0, 0, true);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(Particles(burst->Owner()).size(), 20u);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(ParticleTest, BurstWithoutManagerStillShows) {
    // The burst below does ask for a sound, so the path without a manager is really taken. The
    // frame in between lets the manager go first.
    SceneObject::Destroy(AudioManager::Instance->Owner());
    Frames(1);
    SceneParticleFX* fx = MakeFX();
    EXPECT_NE(fx->CreateParticleBurst({100, 100}, 0, 0, false), nullptr);
}

TEST_F(ParticleTest, EndTweenFreezesTheBurstUntilTheSceneGoes) {
    SceneManager::Register("Particles Next", [](Scene&) { SceneObject::Create("Other"); });
    SceneParticleFX* fx = MakeFX();
    Ref<ParticleBurst> burst = fx->CreateParticleBurst({300, 300}, 0, 0, true);
    // Six frames are 0.1 s, so the burst is stopped while its particles are still in flight.
    Frames(6);
    burst->EndTween();

    std::vector<Ref<Image>> particles;
    std::vector<Vec3> positions;
    std::vector<float> alphas;
    for (Image* p : Particles(burst->Owner())) {
        particles.emplace_back(p);
        positions.push_back(p->Rect().LocalPosition());
        alphas.push_back(p->color.a);
    }
    RunSeconds(1.f);
    ASSERT_TRUE(burst) << "no longer removed by its delayed call";
    for (size_t i = 0; i < particles.size(); ++i) {
        ASSERT_TRUE(particles[i]);
        // Compared exactly, since a stopped tween may not move a particle even slightly.
        EXPECT_EQ(particles[i]->Rect().LocalPosition(), positions[i]);
        EXPECT_EQ(particles[i]->color.a, alphas[i]);
    }

    SceneManager::LoadScene("Particles Next");
    Frames(1);
    EXPECT_FALSE(burst);
}

TEST_F(ParticleTest, EmptyBurstStillRemovesItself) {
    SceneParticleFX* fx = MakeFX(0);
    Ref<ParticleBurst> burst = fx->CreateParticleBurst({300, 300}, 0, 0, true);
    ASSERT_TRUE(burst);
    // With no particles there is no flight whose end could trigger the removal, so the burst has
    // to time it by itself.
    EXPECT_EQ(burst->Owner()->ChildCount(), 0);
    RunSeconds(0.55f);
    EXPECT_FALSE(burst);
}

TEST_F(ParticleTest, EffectsAreDrawnAboveTheRest) {
    SceneParticleFX* fx = MakeFX(3, true);
    // This panel becomes the last child of the canvas, so the component's object has to move to
    // get behind it. With Background, Effects Layer, Particles and Later Panel there are four
    // children, and the expected index is 3.
    SceneObject::Create("Later Panel", canvas);
    ParticleBurst* burst = fx->CreateParticleBurst({10, 10}, 0, 0, true);
    EXPECT_EQ(burst->Owner()->Parent(), effectsParent) << "bursts go under particleParent when set";
    EXPECT_EQ(fx->Owner()->IndexInParent(), canvas->ChildCount() - 1);
}

TEST_F(ParticleTest, InstanceIsThePerSceneComponent) {
    SceneManager::Register("Particles Other",
                           [](Scene&) { SceneObject::Create("FX")->AddComponent<SceneParticleFX>(); });
    SceneParticleFX* first = MakeFX();
    SceneParticleFX* second = MakeFX();
    // The first component keeps the Instance when a second one appears in the same scene.
    EXPECT_EQ(SceneParticleFX::Instance.Get(), first);
    EXPECT_NE(SceneParticleFX::Instance.Get(), second);

    // Loading another scene must hand Instance over to that scene's own component, not leave it
    // empty or pointing at the old one.
    SceneManager::LoadScene("Particles Other");
    Frames(1);
    ASSERT_TRUE(SceneParticleFX::Instance);
    EXPECT_EQ(SceneParticleFX::Instance->Owner()->name, "FX");
}

TEST_F(ParticleTest, ShowerLogsTheScreenAndSettlesParticlesAllOver) {
    SceneParticleFX* fx = MakeFX(20, true);
    SceneObject::Create("Later Panel", canvas);
    fx->CreateParticleFullscreen(30, 64, 1.f);

    EXPECT_EQ(LogCount("<<< Particles >>> Screen size: (1080 x 1920)"), 1);
    // For a shower it is the parent layer that moves to the end, whereas the burst test checks the
    // component's own object.
    EXPECT_EQ(effectsParent->IndexInParent(), canvas->ChildCount() - 1);
    std::vector<Image*> particles = Particles(effectsParent);
    ASSERT_EQ(particles.size(), 30u);
    std::vector<Ref<Image>> refs;
    for (Image* p : particles) {
        refs.emplace_back(p);
        const LayoutRect& r = p->Rect();
        EXPECT_EQ(r.extraSize, Vec2(64, 64));
        // Equal anchors pin a particle to one point, given as a fraction of the parent. With a
        // zero offset the spread follows the layer's size whatever it is.
        EXPECT_EQ(r.anchorMin, r.anchorMax);
        EXPECT_GE(r.anchorMin.x, 0.f);
        EXPECT_LE(r.anchorMin.x, 1.f);
        EXPECT_GE(r.anchorMin.y, 0.f);
        EXPECT_LE(r.anchorMin.y, 1.f);
        EXPECT_EQ(r.anchorOffset, Vec2(0, 0));
    }
    EXPECT_EQ(CountSounds(sparkle), 1);

    Frames(3);
    for (auto& p : refs) EXPECT_LT(p->color.a, 0.8f) << "fading in from nothing";
    // About 0.55 s in, the fade-in is complete and the fall has begun, hence the negative offset.
    RunSeconds(0.5f);
    for (auto& p : refs) {
        EXPECT_NEAR(p->color.a, 0.8f, 1e-4) << "back at its own alpha";
        EXPECT_LT(p->Rect().anchorOffset.y, 0.f);
        EXPECT_LE(std::abs(p->Rect().localEulerAngles.z), 90.f + 1e-3f);
    }
    RunSeconds(1.6f);
    for (auto& p : refs) EXPECT_FALSE(p) << "removed when its fall ends";
}

TEST_F(ParticleTest, CalmMotionTurnsBurstsAndShowersIntoOneStillGlow) {
    // This setting is shared by the whole program, so it is switched off again before the test
    // ends.
    CalmMotion::Set(true);
    SceneParticleFX* fx = MakeFX(20, true);
    Ref<ParticleBurst> burst = fx->CreateParticleBurst({400, 900}, 0, 0, false);
    ASSERT_TRUE(burst);
    std::vector<Image*> glow = Particles(burst->Owner());
    ASSERT_EQ(glow.size(), 1u) << "one glow instead of twenty particles";
    // 15 frames are 0.25 s, half of the burst's life, and the glow must already be below half
    // alpha.
    Frames(15);
    EXPECT_EQ(glow[0]->Rect().LocalPosition().Length(), 0.f) << "it does not fly out";
    EXPECT_LT(glow[0]->color.a, 0.5f);
    RunSeconds(0.5f);
    EXPECT_FALSE(burst) << "and goes like a burst";

    fx->CreateParticleFullscreen(40, 64, 1.2f);
    ASSERT_EQ(Particles(effectsParent).size(), 1u) << "a single soft glow for the shower";
    // One sound came from the burst and one from the shower.
    EXPECT_EQ(CountSounds(sparkle), 2) << "the sounds stay";

    CalmMotion::Set(false);
    Ref<ParticleBurst> lively = fx->CreateParticleBurst({400, 900}, 0, 0, true);
    EXPECT_EQ(Particles(lively->Owner()).size(), 20u) << "off again: the burst as before";
}
