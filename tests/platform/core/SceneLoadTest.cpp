/*
 * Drives SceneManager through whole engine frames and checks in which frame a requested load or
 * unload takes effect. The fixture registers two builders that each create one named object, so
 * FindObject shows whose builder has run, while ActiveSceneName shows which scene is active. A
 * load call only makes a request; the tests then step Frames and watch progress and isDone on the
 * operation they were given.
 */
#include "support/ArrivingFiles.h"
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
    // Cleared before any frame runs, so that the load can't activate during the five frames below.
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
    // No mode was given, so the load replaces: the old scene's object is gone in the same frame
    // that makes Extra active.
    EXPECT_EQ(FindObject("base object"), nullptr);
}

TEST_F(SceneLoadTest, ABackgroundLoadIsBuiltOnceTheFilesItsBuilderReadsHaveArrived) {
    SceneManager::Register("Plain", [](Scene&) { SceneObject::Create("plain object"); });
    SceneManager::Register("Room", [](Scene&) { SceneObject::Create("room object"); });
    auto asked = std::make_shared<int>(0);  // the registry outlives the test
    SceneManager::BuildReads("Room", [asked] {
        ++*asked;
        // The first entry is a file path up to its extension, the second a folder. Room.png
        // matches the one and Kit.json the other; Last Level.png matches neither.
        return std::vector<std::string>{"/content/Rooms/Room.", "/content/Shared/"};
    });
    SceneManager::LoadScene("Base");
    Frames(1);
    ArrivingFiles files;
    files.coming = {"/content/Far/Last Level.png", "/content/Rooms/Room.png", "/content/Shared/Kit.json"};
    auto room = SceneManager::LoadInBackground("Room", LoadMode::Beside);
    auto plain = SceneManager::LoadInBackground("Plain", LoadMode::Beside);  // names nothing
    Frames(3);
    EXPECT_GT(*asked, 0);
    EXPECT_FLOAT_EQ(room->progress, 0);
    EXPECT_EQ(FindObject("room object"), nullptr);
    files.coming.erase("/content/Rooms/Room.png");
    Frames(3);
    EXPECT_EQ(FindObject("room object"), nullptr) << "a folder it reads is still arriving";
    files.coming.erase("/content/Shared/Kit.json");
    Frames(2);
    EXPECT_TRUE(room->isDone) << "built while a file it does not read is still on its way";
    EXPECT_NE(FindObject("room object"), nullptr);
    EXPECT_FALSE(plain->isDone) << "a scene that names nothing waits for everything";
    EXPECT_EQ(FindObject("plain object"), nullptr);
    // Last Level.png was the only file left, and by now it held back only the scene that names
    // nothing.
    files.coming.clear();
    Frames(2);
    EXPECT_TRUE(plain->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Base");
}

TEST_F(SceneLoadTest, AdditiveLoadThenUnloadLeavesTheOther) {
    SceneManager::LoadScene("Base");
    Frames(1);
    // Taken while Base is the active scene, because unloading goes by handle and not by name.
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
    // Once the active scene is unloaded, the one that was loaded beside it becomes active.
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
    // Nothing is built inside the call itself, so code later in the same frame doesn't see the new
    // scene's objects yet.
    EXPECT_EQ(FindObject("base object"), nullptr);
    Frames(1);
    EXPECT_NE(FindObject("base object"), nullptr);
}
