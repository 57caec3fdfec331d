/*
 * Checks how the cache fills its shared map of libraries, and when it lets go of them. Libraries
 * get in through general packs, level packs, a queue of paths or a direct TryAdd; the first three
 * load over several frames, so the tests run frames before they look. The map, the queue and the
 * pack counter are static, so the fixture resets them around each test. The fixture libraries
 * record the load order, which shows repeated and failed loads that the map alone would hide.
 */
#include "game/cache/Cache.h"
#include "game/character/FixtureLibraries.h"
#include "support/TestWorld.h"

namespace {
class CacheTest : public TestWorld {
  protected:
    FixtureLibraries libs;
    Cache* cache = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        // Comes before the component is created, so that it starts with none of the static state
        // an earlier test may have left.
        Cache::ResetForTests();
        cache = SceneObject::Create("Cache")->AddComponent<Cache>();
        // Only these four paths have a library. Other names used below, such as "missing", stand
        // for loads that fail unless a test adds them.
        for (const char* p : {"A", "B", "C", "D"}) libs.Add(p, {1});
    }
    void TearDown() override {
        Cache::ResetForTests();
        TestWorld::TearDown();
    }
    static TextAssetPtr Pack(std::string _text) {
        auto t = std::make_shared<TextAsset>();
        t->text = std::move(_text);
        return t;
    }
    static bool Has(const std::string& _p) { return Cache::Find(_p) != nullptr; }
};
}  // namespace

// Both \r and \n end a line and empty pieces are dropped, so \r\n needs no special case. Spaces
// are kept because a line is used as a path: "A\n\r B" gives "A", an empty piece that is dropped,
// and " B".
TEST_F(CacheTest, PackLinesSplitAtEveryLineEnding) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A\r\n\r\nB\rC\n", {"A", "B", "C"}},
        {"", {}},
        {"\n\r\n\r", {}},
        {"only", {"only"}},
        {" Hair 1 \nHair 2", {" Hair 1 ", "Hair 2"}},
        {"A\n\nB\r\rC", {"A", "B", "C"}},
        {"A\n\r B", {"A", " B"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Cache::SplitPackLines(c.text), c.lines) << c.text;
}

TEST_F(CacheTest, CacheSurvivesSceneChangesAndStartsEmpty) {
    // Even a null library takes an entry, which is why the map counts 1 further down.
    Cache::TryAdd("stale", nullptr);
    Cache::DynamicCacheQueue.push_back("stale");
    Ref<Cache> fresh(SceneObject::Create("Fresh cache")->AddComponent<Cache>());
    EXPECT_EQ(Cache::Instance.Get(), cache) << "a second cache removes itself";
    Frames(1);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Cache::Data.size(), 1u) << "and leaves the map alone";

    EXPECT_EQ(cache->Owner()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(CacheTest, PackRoutineWaitsAFrameThenLoadsEachLineInTurn) {
    cache->packs = {Pack("A\r\n\r\nB\rC\n"), Pack("D")};
    Cache::CacheNextPack();
    // The counter moves on as soon as a pack is begun, before any of its lines is loaded.
    EXPECT_EQ(Cache::PackStartIndex(), 1);
    EXPECT_TRUE(libs.loadOrder.empty()) << "first frame: nothing yet";
    Frames(1);
    EXPECT_EQ(libs.loadOrder, std::vector<std::string>{"A"});
    // One line is loaded per frame, so B and C need two more frames; the blank line between A and
    // B is not loaded as a path.
    Frames(3);
    EXPECT_EQ(libs.loadOrder, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Has("A") && Has("B") && Has("C"));
    EXPECT_EQ(Cache::Data.size(), 3u);

    // One pack is left for three calls. The counter stops at 2, the number of packs, and D is
    // loaded only once.
    Cache::CacheNextPack();
    Cache::CacheNextPack();
    Cache::CacheNextPack();
    EXPECT_EQ(Cache::PackStartIndex(), 2) << "extra calls do nothing";
    Frames(3);
    EXPECT_TRUE(Has("D"));
    EXPECT_EQ(libs.AsyncLoads("D"), 1);
}

TEST_F(CacheTest, LevelPackStartsAtOnceAndUnknownLevelsCacheNothing) {
    // Levels are indexes into this list from 0. Level 1 has a null pack, and -1, 3 and 99 lie
    // outside it; none of them may start a load.
    cache->levelPacks = {Pack("A"), nullptr, Pack("B\nmissing\nC")};
    Cache::CacheLevel(2);
    EXPECT_EQ(libs.loadOrder, std::vector<std::string>{"B"}) << "no first-frame wait";
    Frames(4);
    EXPECT_TRUE(Has("B") && Has("C"));
    EXPECT_FALSE(Has("missing"));
    for (int level : {-1, 1, 3, 99}) Cache::CacheLevel(level);
    Frames(2);
    // The three loads are B, "missing" and C: a path that fails is still tried, but leaves no
    // entry and does not stop the lines after it.
    EXPECT_EQ(libs.loadOrder.size(), 3u);
}

// Memory stays flat over a long session: a level's clothing goes when a level two away is played;
// the next level's and what the general packs list stay.
TEST_F(CacheTest, PlayingALevelLetsGoOfTheLevelsNeitherItNorNext) {
    libs.Add("E", {1});
    cache->packs = {Pack("A")};
    // A is in a general pack as well as in level 0's, and the general pack decides: it has to
    // survive every level change below.
    cache->levelPacks = {Pack("B\nA"), Pack("C"), Pack("D"), Pack("E")};
    Cache::CacheLevel(0);
    Frames(10);
    Cache::TryAdd("E", Cache::Find("B"));  // level 3's, cached as a character showed it
    ASSERT_TRUE(Has("A") && Has("B") && Has("E"));
    // Level 1 keeps its own C, the next level's D and the general A. B belongs to level 0 and E to
    // level 3, so both go.
    Cache::CacheLevel(1);
    Frames(10);
    EXPECT_TRUE(Has("A")) << "listed by a general pack";
    EXPECT_TRUE(Has("C")) << "this level";
    EXPECT_FALSE(Has("B")) << "the level before";
    EXPECT_FALSE(Has("E")) << "two levels on";
    Cache::TryAdd("D", Cache::Find("C"));
    Cache::CacheLevel(1);
    Frames(10);
    EXPECT_TRUE(Has("D")) << "the next level stays";
    // Level 3 is the last, so there is no next level to keep. C and D belong to levels 1 and 2 and
    // are dropped.
    Cache::CacheLevel(3);
    Frames(10);
    EXPECT_TRUE(Has("A") && Has("E"));
    EXPECT_FALSE(Has("C") || Has("D"));
}

TEST_F(CacheTest, AllPacksRoutineIgnoresThePackCounter) {
    cache->packs = {Pack("A"), Pack("B")};
    Cache::CacheNextPack();
    // The first call has begun pack A and moved the counter to 1. This routine still runs from
    // index 0, so A is loaded again, and the counter stays at 1.
    Cache::CacheAllPacks();
    Frames(8);
    EXPECT_EQ(libs.AsyncLoads("A"), 2) << "the all-packs routine starts at the first pack";
    EXPECT_EQ(libs.AsyncLoads("B"), 1);
    EXPECT_EQ(Cache::PackStartIndex(), 1);
}

TEST_F(CacheTest, FirstStoredLibraryWinsAndRepeatsStillLoad) {
    auto first = std::make_shared<SpriteAtlasWrapper>(libs.Find("A"));
    Cache::TryAdd("A", first);
    Cache::TryAdd("A", std::make_shared<SpriteAtlasWrapper>(libs.Find("B")));
    EXPECT_EQ(Cache::Find("A"), first);

    // Switched on and off at once, the routine still empties the queue. Both loads of B end in one
    // entry, so with A the map holds 2.
    Cache::DynamicCacheQueue = {"B", "B"};
    Cache::SetDynamicCaching(true);
    Cache::SetDynamicCaching(false);
    Frames(4);
    EXPECT_EQ(libs.AsyncLoads("B"), 2) << "a path queued twice is loaded twice";
    EXPECT_EQ(Cache::Data.size(), 2u);
}

TEST_F(CacheTest, SwitchingDynamicCachingOffDrainsTheQueueFirst) {
    Cache::SetDynamicCaching(true);
    Frames(2);
    Cache::DynamicCacheQueue = {"A", "nothing here", "C"};
    // Only raises the stop flag. The routine ends once the queue is empty, and the path without a
    // library must not keep it from reaching C.
    Cache::SetDynamicCaching(false);
    EXPECT_TRUE(Cache::DynamicCachingStopFlag());
    Frames(5);
    EXPECT_TRUE(Has("A") && Has("C"));
    EXPECT_TRUE(Cache::DynamicCacheQueue.empty());
    // Stays in the queue, as no routine is running any more; the next one to start picks it up.
    Cache::DynamicCacheQueue.push_back("D");
    Frames(3);
    EXPECT_FALSE(Has("D")) << "the routine has ended";

    // Two routines share one queue, each one path at a time.
    libs.loadOrder.clear();
    Cache::SetDynamicCaching(true);  // takes D at once
    Cache::SetDynamicCaching(true);  // finds the queue empty and waits
    Cache::DynamicCacheQueue.push_back("A");
    Cache::DynamicCacheQueue.push_back("B");
    Frames(1);
    EXPECT_EQ(libs.loadOrder, (std::vector<std::string>{"D", "A", "B"}));
    EXPECT_TRUE(Cache::DynamicCacheQueue.empty()) << "both routines took a path in the same frame";
    Frames(2);
    EXPECT_TRUE(Has("A") && Has("B") && Has("D"));
}

TEST_F(CacheTest, IdleDynamicCachingWarnsEveryTenSecondsOfGameTime) {
    const std::string warning = "Dynamic caching is turned on but there is nothing to cache.";
    Cache::SetDynamicCaching(true);
    RunSeconds(9.5f);
    // Game time adds up to 10.5 seconds at the first warning, then 10.5 + 5 = 15.5 at half speed,
    // still short of 20. The last 10.5 seconds add 5.25, which makes 20.75 and brings the second
    // warning.
    EXPECT_EQ(LogCount(warning), 0);
    RunSeconds(1.f);
    EXPECT_EQ(LogCount(warning), 1);
    Time::SetTimeScale(0.5f);
    RunSeconds(10.f);
    EXPECT_EQ(LogCount(warning), 1) << "scaled time: only 5 seconds passed";
    RunSeconds(10.5f);
    EXPECT_EQ(LogCount(warning), 2);
    Time::SetTimeScale(1.f);
}

TEST_F(CacheTest, WithoutACacheComponentNothingStarts) {
    SceneObject::Destroy(cache->Owner());
    // Destroying the object takes effect over a frame, so the calls below run once the component
    // is gone.
    Frames(1);
    Cache::CacheNextPack();
    Cache::SetDynamicCaching(true);
    Cache::DynamicCacheQueue.push_back("A");
    Frames(3);
    EXPECT_FALSE(Has("A"));
    EXPECT_TRUE(LogContains("No cache component"));
}

// An on-demand pack's libraries are read by whoever shows them; the cache points at one only while
// it is shown, so the variants she does not wear take no memory.
TEST_F(CacheTest, OnDemandLibrariesAreNotReadAheadAndGoWhenNobodyShowsThem) {
    cache->packs = {Pack("A\nB"), Pack("C")};
    Cache::LoadOnDemand(cache->packs[0]);
    // The first call uses up the on-demand pack without reading it, and the second goes on to C. B
    // is also offered through the queue, where it must be skipped too.
    Cache::CacheNextPack();
    Cache::CacheNextPack();
    Cache::DynamicCacheQueue.push_back("B");
    Cache::SetDynamicCaching(true);
    Frames(6);
    Cache::SetDynamicCaching(false);
    Frames(2);
    EXPECT_EQ(libs.loadOrder, std::vector<std::string>{"C"}) << "neither the pack nor the queue reads them";
    EXPECT_TRUE(Cache::LoadsOnDemand("A"));
    EXPECT_FALSE(Cache::LoadsOnDemand("C"));

    auto shown = std::make_shared<SpriteAtlasWrapper>(libs.Find("A"));
    Cache::TryAdd("A", shown);
    // An on-demand library is not put into the map. Find still returns it, through a reference
    // that does not keep it alive.
    EXPECT_TRUE(Cache::Data.find("A") == Cache::Data.end()) << "never kept";
    EXPECT_EQ(Cache::Find("A"), shown) << "shared while shown";
    std::weak_ptr<SpriteAtlasWrapper> watch = shown;
    // This was the last owner, so the library is freed here and Find must return null rather than
    // a stale pointer.
    shown.reset();
    EXPECT_TRUE(watch.expired()) << "the cache does not hold it";
    EXPECT_EQ(Cache::Find("A"), nullptr);
}
