/*
 * Checks the object tree: sibling order, searches by name and component, moving an object to
 * another parent, and what outlives a scene change. Objects are built directly or by registered
 * scene builders, and frames are run where a scene load has to take effect.
 */
#include "platform/core/Screen.h"
#include "support/TestWorld.h"

namespace {
struct Marker : Component {
    int id = 0;
};
class HierarchyTest : public TestWorld {};

// Compares x and y only; z is left out.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}
}  // namespace

TEST_F(HierarchyTest, SiblingOrderAndLookup) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject* c = SceneObject::Create("c", root);
    EXPECT_EQ(c->IndexInParent(), 2);
    // Moves to the end of the list: a, b, c becomes b, c, a. Moving c to 0 then gives c, b, a.
    a->MoveToFront();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(root->Child(2), a);
    c->MoveToIndex(0);
    EXPECT_EQ(root->Child(0), c);
    b->AddComponent<Marker>()->id = 2;
    SceneObject::Create("deep", a)->AddComponent<Marker>()->id = 7;
    // b comes before a among the siblings, so its marker is found first.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(FindObject("deep")->Path(), "root/a/deep");
    b->SetActive(false);
    // b is inactive and is skipped unless inactive objects are asked for.
    EXPECT_EQ(FindFirst<Marker>()->id, 7);
    EXPECT_EQ(FindFirst<Marker>(true)->id, 2);
    EXPECT_EQ(FindObject("b"), nullptr);
}

TEST_F(HierarchyTest, ReparentKeepsWorldPositionOrLayoutValues) {
    Screen::SetSize(1080, 1920);
    SceneObject* left = SceneObject::Create("left");
    left->Rect().Place({0, 0}, {200, 300}, {400, 400});
    SceneObject* right = SceneObject::Create("right");
    right->Rect().Place({1, 1}, {-100, -100}, {200, 200});
    right->Rect().localScale = {2, 2, 1};
    SceneObject* item = SceneObject::Create("item", left);
    item->Rect().Place({0.5f, 0.5f}, {10, 20}, {50, 50});
    const Vec3 before = item->Rect().WorldPosition();
    item->SetParent(right, true);
    ExpectNear(item->Rect().WorldPosition(), before);
    // The new parent is scaled by 2, so keeping the world size needs a local scale of 1 / 2.
    EXPECT_NEAR(item->Rect().localScale.x, 0.5f, 1e-4);

    SceneObject* other = SceneObject::Create("other", left);
    other->Rect().Place({0.5f, 0.5f}, {10, 20}, {50, 50});
    other->SetParent(right, false);
    EXPECT_EQ(other->Rect().anchorOffset, (Vec2{10, 20}));
    EXPECT_EQ(other->Parent(), right);
    EXPECT_EQ(right->ChildCount(), 2);
}

TEST_F(HierarchyTest, SurvivingObjectsOutliveSceneChanges) {
    SceneManager::Register("One", [](Scene&) { SceneObject::Create("in one"); });
    SceneManager::Register("Two", [](Scene&) { SceneObject::Create("in two"); });
    SceneManager::LoadScene("One");
    Frames(1);
    SceneObject* keeper = SceneObject::Create("keeper");
    keeper->KeepAcrossScenes();
    // Refs turn empty when their object dies, so they can be tested after the change, unlike raw
    // pointers.
    Ref<SceneObject> keep(keeper);
    Ref<SceneObject> gone(FindObject("in one"));
    ASSERT_TRUE(gone);
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(keep);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_NE(FindObject("keeper"), nullptr);
}
