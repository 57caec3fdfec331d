// Interface motion: the patrol's time split and cycle, the glide, and the rate panel's drop.
#include <cmath>

#include "game/effects/AnimGoToDestination.h"
#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/CalmMotion.h"
#include "game/effects/RatePanelAnimation.h"
#include "platform/services/PreferenceStore.h"
#include "support/TestWorld.h"

TEST(PatrolTimes, SplitTheDrivingTimeByTheWayToTheCut) {
    struct Case {
        float toCut, cutLength, duration, parking;
        bool reverse;
        float first, second;
    };
    const Case cases[] = {
        {300, 1200, 10, 1, false, 2, 6},  // the worked example
        {300, 1200, 10, 1, true, 6, 2},
        {300, 1200, 2, 1, false, 0, 0},  // the defaults leave nothing to drive
        {300, 1200, 1, 1, false, 0, 0},  // a cycle shorter than its parking: no negative times
        {300, 0, 10, 1, false, 0, 8},    // a cut of no length: no division by zero
    };
    for (const Case& c : cases) {
        auto [first, second] =
            AnimPatrolWithCut::DrivingTimes(c.toCut, c.cutLength, c.duration, c.parking, c.reverse);
        EXPECT_FLOAT_EQ(first, c.first) << c.toCut << " " << c.cutLength << " " << c.duration;
        EXPECT_FLOAT_EQ(second, c.second);
    }
}

class MotionTest : public TestWorld {
  protected:
    SceneObject* space = nullptr;
    SceneObject* Point(const char* _name, float _x, float _y) {
        SceneObject* p = SceneObject::Create(_name, space);
        p->Rect().extraSize = {0, 0};
        p->Rect().SetLocalPosition({_x, _y, 0});
        return p;
    }
    void SetUp() override {
        TestWorld::SetUp();
        space = SceneObject::Create("Space");
        space->Rect().extraSize = {1000, 1000};
    }
};

TEST_F(MotionTest, PatrolParksDrivesThroughTheCutAndParksAgain) {
    SceneObject* parked = SceneObject::Create("Parked", space);
    SceneObject* top = SceneObject::Create("Top", space);
    for (SceneObject* layer : {parked, top}) layer->Rect().Stretch();
    SceneObject* container = SceneObject::Create("Container", top);
    container->Rect().Stretch();
    SceneObject* car = SceneObject::Create("Car", container);
    Animator* wheels = nullptr;
    AnimPatrolWithCut* patrol = nullptr;
    {
        BuildScope scope;
        wheels = car->AddComponent<Animator>();
        patrol = car->AddComponent<AnimPatrolWithCut>();
        patrol->patrolStart = Point("Patrol Start", 0, 100);
        patrol->parkingEnd = Point("Parking End", 100, 0);
        patrol->cutStart = Point("Cut Start", 400, 0);
        patrol->cutEnd = Point("Cut End", -400, 0);
        patrol->parkingStart = Point("Parking Start", -100, 0);
        patrol->duration = 6;
        patrol->parkingDuration = 1;
        patrol->idleTime = 2;
        patrol->initialDelay = 1;
        patrol->parked = parked;
        patrol->top = top;
        patrol->animators.emplace_back(wheels);
    }
    Frames(1);
    // Parked from the first frame: at its place, small, behind the scenery, still.
    EXPECT_NEAR(car->Rect().LocalPosition().y, 100, 1e-3f);
    EXPECT_FLOAT_EQ(car->Rect().localScale.x, 0.7f);
    EXPECT_EQ(container->Parent(), parked);
    EXPECT_EQ(wheels->speed, 0.f);
    // L1 = |(400,0)-(0,100)| = 412.3, L = 800, c = 4.
    EXPECT_NEAR(patrol->duration1, 4 * std::sqrt(400.f * 400 + 100 * 100) / 800, 1e-4f);
    EXPECT_NEAR(patrol->duration1 + patrol->duration2, 4, 1e-5f);

    RunSeconds(1.5f);  // the delay, then half way out of the parking place
    EXPECT_EQ(wheels->speed, 1.f) << "moving: the controllers play";
    EXPECT_GT(car->Rect().localScale.x, 0.7f);
    RunSeconds(0.5f + patrol->duration1 * 0.5f);
    EXPECT_EQ(container->Parent(), top) << "on the street, in front of the scenery";
    EXPECT_FLOAT_EQ(car->Rect().localScale.x, 1.f);
    EXPECT_GT(car->Rect().LocalPosition().x, 100);
    EXPECT_LT(car->Rect().LocalPosition().x, 400);
    EXPECT_TRUE(wheels->GetBool("parking") == false);

    // Past the cut: on the far side, driving towards the parking.
    RunSeconds(patrol->duration1 * 0.5f + 0.1f);
    EXPECT_LT(car->Rect().LocalPosition().x, -100);
    RunSeconds(patrol->duration2 + 1.1f);  // drives on and parks
    EXPECT_TRUE(wheels->GetBool("parking"));
    EXPECT_EQ(container->Parent(), parked);
    EXPECT_EQ(wheels->speed, 0.f) << "parked and still";
    EXPECT_NEAR(car->Rect().LocalPosition().y, 100, 1e-3f);
    EXPECT_NEAR(car->Rect().localScale.x, 0.7f, 1e-4f);

    // One cycle is duration + idle time; then it leaves again.
    RunSeconds(2.2f);
    EXPECT_EQ(wheels->speed, 1.f);
    EXPECT_GT(car->Rect().localScale.x, 0.7f);

    // Ended: it stands where it is.
    patrol->EndTween();
    const Vec3 at = car->Rect().LocalPosition();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(car->Rect().LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(car->Rect().LocalPosition().y, at.y);
}

TEST_F(MotionTest, PatrolEndedDuringItsDelayNeverStarts) {
    SceneObject* car = SceneObject::Create("Car", space);
    AnimPatrolWithCut* patrol = nullptr;
    {
        BuildScope scope;
        patrol = car->AddComponent<AnimPatrolWithCut>();
        patrol->patrolStart = Point("Patrol Start", 0, 100);
        patrol->parkingEnd = Point("Parking End", 100, 0);
        patrol->cutStart = Point("Cut Start", 400, 0);
        patrol->cutEnd = Point("Cut End", -400, 0);
        patrol->parkingStart = Point("Parking Start", -100, 0);
        patrol->initialDelay = 1;
    }
    Frames(1);
    patrol->EndTween();
    RunSeconds(2);
    EXPECT_NEAR(car->Rect().LocalPosition().y, 100, 1e-3f);
    EXPECT_FALSE(patrol->seq.IsActive());
}

TEST_F(MotionTest, GlideStartsAfterItsDelayAndStartsOver) {
    SceneObject* cloud = SceneObject::Create("Cloud", space);
    cloud->Rect().SetLocalPosition({-300, 200, 0});
    {
        BuildScope scope;
        auto* glide = cloud->AddComponent<AnimGoToDestination>();
        glide->end = Point("End", 300, 200);
        glide->duration = 2;
        glide->startDelay = 1;
    }
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(cloud->Rect().LocalPosition().x, -300);
    RunSeconds(1.1f);  // half way, at an even pace
    EXPECT_NEAR(cloud->Rect().LocalPosition().x, 0, 12);
    RunSeconds(1.25f);  // past the end: back at the start and on its way again
    EXPECT_NEAR(cloud->Rect().LocalPosition().x, -300 + 600 * 0.25f / 2, 12);
}

TEST_F(MotionTest, RatePanelDropsToTheMiddleWithABounce) {
    SceneObject* panel = SceneObject::Create("Panel", space);
    LayoutRect& rt = panel->Rect();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0};
    rt.extraSize = {-100, 400};
    rt.anchorOffset = {0, 50};
    {
        BuildScope scope;
        panel->AddComponent<RatePanelAnimation>();
    }
    RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(rt.anchorOffset.y, 50) << "it waits half a second";
    EXPECT_FLOAT_EQ(rt.anchorMin.y, 1);
    // It lands early and bounces: it touches its end, leaves it again and settles.
    bool landed = false, bounced = false;
    for (int i = 0; i < 39; ++i) {
        Frames(1);
        if (std::abs(rt.anchorOffset.y) < 1.5f) landed = true;
        if (landed && rt.anchorOffset.y > 3) bounced = true;
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(bounced);
    EXPECT_FLOAT_EQ(rt.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rt.anchorMin.y, 0.5f);
    EXPECT_FLOAT_EQ(rt.anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rt.anchorMax.y, 0.5f);
    EXPECT_FLOAT_EQ(rt.pivot.y, 0.5f);
    EXPECT_FLOAT_EQ(rt.anchorOffset.y, 0);
}

TEST_F(MotionTest, CalmMotionKeepsTheSceneryStill) {
    // In memory only: this world has no data folder of its own to write preferences to.
    auto calm = [](bool _on) { PreferenceStore::SetInt(CalmMotion::PreferenceKey, _on ? 1 : 0); };
    calm(true);
    SceneObject* cloud = SceneObject::Create("Cloud", space);
    cloud->Rect().SetLocalPosition({-300, 200, 0});
    {
        BuildScope scope;
        auto* glide = cloud->AddComponent<AnimGoToDestination>();
        glide->end = Point("End", 300, 200);
        glide->startDelay = 0.1f;
    }
    RunSeconds(3);
    EXPECT_FLOAT_EQ(cloud->Rect().LocalPosition().x, -300);
    EXPECT_FLOAT_EQ(CalmMotion::Quicker(0.5f), 0.25f) << "page turns and slides take half the time";
    calm(false);
    EXPECT_FLOAT_EQ(CalmMotion::Quicker(0.5f), 0.5f);
    PreferenceStore::Reset();
}
