#include "platform/core/ContentArrival.h"
#include "support/TestWorld.h"

namespace {
class SceneLoadTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneManager::Register("Base", [](Scene&) { SceneObject::Create("base object"); });
        SceneManager::Register("Extra", [](Scene&) { SceneObject::Create("extra object"); });
    }
};
}  // namespace

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Base");
    Frames(1);
    auto op = SceneManager::LoadInBackground("Extra");
    op->activationAllowed = false;
    EXPECT_FLOAT_EQ(op->progress, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    op->activationAllowed = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Extra");
    EXPECT_EQ(FindObject("base object"), nullptr);
}

TEST_F(SceneLoadTest, ABackgroundLoadIsBuiltOnlyOnceTheContentHasArrived) {
    SceneManager::LoadScene("Base");
    Frames(1);
    bool arriving = true;
    ContentArrival::Install([&arriving] { return arriving; });
    auto op = SceneManager::LoadInBackground("Extra");
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0);
    EXPECT_EQ(FindObject("extra object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
    arriving = false;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(FindObject("extra object"), nullptr);
    ContentArrival::Install({});
}

TEST_F(SceneLoadTest, AdditiveLoadThenUnloadLeavesTheOther) {
    SceneManager::LoadScene("Base");
    Frames(1);
    const int baseHandle = SceneManager::GetActiveScene()->Handle();
    auto op = SceneManager::LoadInBackground("Extra", LoadMode::Beside);
    Frames(2);
    ASSERT_TRUE(op->isDone);
    EXPECT_NE(FindObject("base object"), nullptr);
    EXPECT_NE(FindObject("extra object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base") << "an additive load keeps the active scene";
    auto unload = SceneManager::UnloadSceneAsync(baseHandle);
    Frames(1);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(FindObject("base object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Extra");
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndNothingChanges) {
    SceneManager::LoadScene("Base");
    Frames(1);
    SceneManager::LoadScene("Nope");
    Frames(1);
    EXPECT_TRUE(LogContains("Nope"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
}

TEST_F(SceneLoadTest, SynchronousLoadAppliesAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Base");
    EXPECT_EQ(FindObject("base object"), nullptr);
    Frames(1);
    EXPECT_NE(FindObject("base object"), nullptr);
}
