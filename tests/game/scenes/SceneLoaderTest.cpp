// The scene loader: overlays, refusals while a transition runs, and the fade-in of the arriving scene.
#include <string>

#include "game/scenes/GlobalObject.h"
#include "game/scenes/SceneLoader.h"
#include "game/state/SceneData.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {
// Counts the builds of "There" only. It outlives a single test, so SetUp puts it back to 0.
int loaderBuilds = 0;

// The lambda builds the overlay on the root it is handed. The name matters: CountNamed and
// FindObject recognise the overlay by it.
Template<SceneTransition> FaderTemplate() {
    return Template<SceneTransitionFader>([](SceneObject& _root) {
        _root.name = "Fader";
        _root.Rect().Stretch();
        _root.AddComponent<Image>();
        return _root.AddComponent<SceneTransitionFader>();
    });
}
Template<SceneTransition> LoaderTemplate() {
    return Template<SceneTransitionLoader>([](SceneObject& _root) {
        _root.name = "Loader";
        _root.Rect().Stretch();
        _root.AddComponent<Image>();
        return _root.AddComponent<SceneTransitionLoader>();
    });
}

// A scene with an interface root carrying _loaders scene loaders (0 for none).
void BuildScene(int _loaders) {
    // "Content" and the loaders are created first, so an overlay that ends up as the last child is
    // drawn above them.
    SceneObject* root = SceneObject::Create("Canvas");
    SceneObject::Create("Content", root);
    for (int i = 0; i < _loaders; ++i) {
        SceneObject* o = SceneObject::Create("Scene Loader " + std::to_string(i), root);
        auto* l = o->AddComponent<SceneLoader>();
        l->faderTemplate = FaderTemplate();
        l->loaderTemplate = LoaderTemplate();
    }
}

// Looks only at direct children of scene roots, which is where the overlays hang under "Canvas"; a
// match on a root itself or deeper down is not counted. Objects already marked for destruction are
// left out, so an overlay on its way out does not count as present.
int CountNamed(const std::string& _name) {
    int n = 0;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->Roots())
            for (int i = 0; i < r->ChildCount(); ++i)
                if (r->Child(i)->name == _name && !r->Child(i)->IsDestroyPending()) ++n;
    return n;
}
// Gives null when there is no canvas or it has no children.
SceneObject* LastChildOfCanvas() {
    SceneObject* canvas = FindObject("Canvas");
    return canvas && canvas->ChildCount() ? canvas->Child(canvas->ChildCount() - 1) : nullptr;
}
}  // namespace

class SceneLoaderTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The request is static and must be down before "Here" is loaded, or the loader of that
        // scene would consume it and start a fade-in of its own.
        SceneData::reqFadein = false;
        loaderBuilds = 0;
        SceneManager::Register("Here", [](Scene&) { BuildScene(1); });
        SceneManager::Register("There", [](Scene&) {
            ++loaderBuilds;
            BuildScene(1);
        });
        SceneManager::Register("Two Loaders", [](Scene&) { BuildScene(2); });
        SceneManager::Register("No Loader", [](Scene&) { BuildScene(0); });
        SceneManager::LoadScene("Here");
        // The load takes effect in a frame, so Instance is checked only after one has run.
        Frames(1);
        ASSERT_TRUE(SceneLoader::Instance);
    }
    void TearDown() override {
        SceneData::reqFadein = false;
        TestWorld::TearDown();
    }
};

TEST_F(SceneLoaderTest, SecondRequestWhileLoadingIsRefused) {
    SceneLoader* loader = SceneLoader::Instance.Get();
    EXPECT_TRUE(loader->FadeScene("There"));
    EXPECT_TRUE(loader->Loading);
    EXPECT_TRUE(SceneData::reqFadein);
    SceneData::reqFadein = false;  // so a refused fade shows that it leaves the request alone
    EXPECT_FALSE(loader->FadeScene("There"));
    EXPECT_FALSE(loader->LoadScene("There"));
    EXPECT_FALSE(loader->TransitionToScene("There", FaderTemplate(), std::nullopt));
    EXPECT_FALSE(SceneData::reqFadein);
    // The single fader belongs to the accepted request; the three refused ones added no overlay of
    // either kind.
    EXPECT_EQ(CountNamed("Fader"), 1);
    EXPECT_EQ(CountNamed("Loader"), 0);
    EXPECT_EQ(LastChildOfCanvas()->name, "Fader") << "drawn above everything under the root";
}

TEST_F(SceneLoaderTest, FadeGoesFromClearToBlackThenLoadsAndTheArrivalFadesIn) {
    SceneLoader::Instance->FadeScene("There");
    // This pointer belongs to the departing scene and may be read only until "There" takes over;
    // the arriving overlay is looked up afresh below.
    auto* fader = FindObject("Fader")->GetComponent<Image>();
    Frames(1);
    EXPECT_NEAR(fader->color.a, 0.f, 0.05f);
    EXPECT_EQ(fader->color.r + fader->color.g + fader->color.b, 0.f);
    EXPECT_TRUE(fader->takesTouches) << "the departure overlay blocks touches";
    // The load falls between the two checks: at about 0.9 s the old scene is still active and
    // nearly black, at about 1.1 s the new one has replaced it.
    RunSeconds(0.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    EXPECT_GT(fader->color.a, 0.8f);
    RunSeconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "There");
    EXPECT_FALSE(SceneData::reqFadein) << "consumed by the arriving loader";
    EXPECT_EQ(loaderBuilds, 1);

    SceneObject* arrival = FindObject("Fader");
    ASSERT_NE(arrival, nullptr);
    // Taken from the arriving scene's own fader, which starts opaque and clears, the reverse of
    // the departing one.
    Image* image = arrival->GetComponent<Image>();
    EXPECT_FALSE(image->takesTouches) << "the arriving scene answers touches during its fade";
    const float early = image->color.a;
    EXPECT_GT(early, 0.7f) << "arrives black";
    RunSeconds(0.3f);
    EXPECT_LT(image->color.a, early - 0.2f) << "and clears";
    // Instance is now the loader of "There". Its fade-in does not count as loading, so a new
    // request would not be refused for that reason.
    EXPECT_FALSE(SceneLoader::Instance->Loading);
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> gone(arrival);
    RunSeconds(0.8f);
    EXPECT_FALSE(gone) << "the arrival overlay removes itself once clear";
}

TEST_F(SceneLoaderTest, LoadingOverlayWaitsItsTimeInUnscaledTime) {
    // At a quarter of normal speed, 1.1 s of running is only 0.275 s of scaled time. A load that
    // has happened by then was therefore timed by the unscaled clock.
    Time::SetTimeScale(0.25f);
    EXPECT_TRUE(SceneLoader::Instance->LoadScene("There"));
    EXPECT_EQ(CountNamed("Loader"), 1) << "shown at once";
    RunSeconds(0.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    RunSeconds(0.2f);
    Time::SetTimeScale(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "There");
    EXPECT_EQ(CountNamed("Fader"), 0) << "no fade-in after the loading overlay";
}

TEST_F(SceneLoaderTest, LoadKillsTheOldScenesTweensWithoutCompletingThem) {
    bool completed = false;
    float value = 0;
    // Loops without end, so it can never complete by itself: a completion could only come from the
    // way the load ends it.
    Tweens::To([&] { return value; }, [&](float _v) { value = _v; }, 1.f, 30.f).SetLoops(-1).OnComplete([&] {
        completed = true;
    });
    SceneLoader::Instance->LoadScene("There");
    RunSeconds(1.2f);
    // The check for zero also covers the loader's own tweens, as no fade-in follows a loading
    // overlay.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(completed);
}

TEST_F(SceneLoaderTest, OnlyTheFirstLoaderOfTheArrivingScenePlaysTheFade) {
    // Raised by hand to stand for a fade that has just left another scene. Both loaders of the
    // arriving scene start in the same frame, and the first must take the request before the
    // second sees it.
    SceneData::reqFadein = true;
    SceneManager::LoadScene("Two Loaders");
    Frames(1);
    EXPECT_EQ(CountNamed("Fader"), 1);
    // The second loader must not replace the first as Instance.
    EXPECT_EQ(SceneLoader::Instance->Owner()->name, "Scene Loader 0");
    EXPECT_FALSE(SceneData::reqFadein);
}

TEST_F(SceneLoaderTest, PendingFadeWaitsForTheNextSceneWithALoader) {
    SceneData::reqFadein = true;
    SceneManager::LoadScene("No Loader");
    Frames(2);
    // With no loader in the scene nobody consumes the request, so it survives until "There"
    // arrives.
    EXPECT_TRUE(SceneData::reqFadein);
    SceneManager::LoadScene("There");
    Frames(1);
    EXPECT_FALSE(SceneData::reqFadein);
    EXPECT_EQ(CountNamed("Fader"), 1);
}

TEST_F(SceneLoaderTest, RefusedWithAClearLineAndNoOverlay) {
    struct Case {
        const char* what;
        std::string scene;
        // Chooses the call: true sends a fader without a key to TransitionToScene, false uses
        // FadeScene.
        bool useFaderWithoutKey;
        const char* logLine;
    };
    // Both cases run on the same loader in the same scene, so a first refusal that left the loader
    // busy would also show in the second case.
    for (const Case& c : {Case{"unknown scene", "Nowhere", false, "No scene named \"Nowhere\""},
                          Case{"fade without its key", "There", true, "Can't find key"}}) {
        SCOPED_TRACE(c.what);
        SceneLoader* loader = SceneLoader::Instance.Get();
        const bool accepted = c.useFaderWithoutKey
                                  ? loader->TransitionToScene(c.scene, FaderTemplate(), std::nullopt)
                                  : loader->FadeScene(c.scene);
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(loader->Loading) << "the player can still go somewhere";
        EXPECT_FALSE(SceneData::reqFadein);
        EXPECT_TRUE(LogContains(c.logLine));
        // Gives a wrongly accepted load or a leftover overlay one frame to show itself.
        Frames(1);
        EXPECT_EQ(CountNamed("Fader"), 0);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    }
}

TEST_F(SceneLoaderTest, GlobalObjectOutlivesTheSceneChange) {
    SceneObject* root = FindObject("Canvas");
    SceneObject* keeper = SceneObject::Create("Keeper", root);
    {
        BuildScope scope;
        // The component sits on a child while the Ref below watches the root, so the test shows
        // that the whole tree is kept and not just the owner.
        keeper->AddComponent<GlobalObject>();
    }
    Ref<SceneObject> kept(root);
    SceneLoader::Instance->LoadScene("There");
    // Long enough for the loading overlay's wait of about one second to end and the scene to
    // change.
    RunSeconds(1.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "There");
    EXPECT_TRUE(kept) << "the object with its whole tree survives";
}
