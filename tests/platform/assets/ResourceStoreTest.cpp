/*
 * Checks how assets are found under a root folder, decoded, shared and handed over, by loading
 * small files that the fixture writes into a temporary folder. SetUp points ResourceStore at that
 * folder and TearDown puts the earlier root back, because the store's settings are static and
 * outlive a test. Direct loads answer at once; asynchronous ones are started, carried along by
 * engine frames and then inspected through their request. Other tests cover files still arriving,
 * reading ahead, and work posted to the worker with and without a thread. Log text tells a refused
 * or damaged file from one that is merely absent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/WorkerTask.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "support/ArrivingFiles.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Asks for one text from inside Update and notes the frame in which it asked. The guard on
// `request` keeps later frames from starting a second load and overwriting `frame`.
class TextRequester : public Component {
  public:
    ResourceRequestPtr<TextAsset> request;
    uint64_t frame = 0;

  protected:
    void Update() override {
        if (request) return;
        request = ResourceStore::LoadAsync<TextAsset>("Texts/Hello");
        frame = Time::FrameCount();
    }
};

// Loads a library the way the game's caching routines do: start, wait, use.
class LibraryWaiter : public Component {
  public:
    SpriteLibraryPtr library;
    uint64_t resumedFrame = 0;
    // The path is taken by value because the routine suspends at co_await: a reference could
    // outlive the caller's string, while a parameter copy lives in the coroutine's own frame.
    Routine Load(std::string _path) {
        auto request = ResourceStore::LoadAsync<SpriteLibrary>(_path);
        co_await Await(request);
        library = request->asset;
        resumedFrame = Time::FrameCount();
    }
};

// Gives each test a fresh asset tree with good, broken and foreign files. Tests may add or
// overwrite files in it, since the whole folder is deleted and rebuilt around every test.
class ResourceStoreTest : public TestWorld {
  protected:
    fs::path root;

    void SetUp() override {
        TestWorld::SetUp();
        // The process id keeps test processes running side by side out of each other's files. The
        // folder is removed first in case an earlier run with the same id ended before its
        // TearDown.
        root = fs::temp_directory_path() / ("resource-store-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Libraries" / "Hair");
        fs::create_directories(root / "Texts");
        fs::create_directories(root / "Sounds");
        // Must be read before SetRoot replaces it, or TearDown would restore the temporary folder
        // that it is about to delete.
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(root.string());

        Write("Texts/Hello.txt", "Hello, world\nline two");
        Picture atlas(32, 16);
        // Bytes count up from 0 and wrap after 255, so byte 5 of the first row is 5. The tests use
        // that byte to tell this atlas from a blank picture of the same size.
        for (size_t i = 0; i < atlas.pixels.size(); ++i) atlas.pixels[i] = static_cast<uint8_t>(i);
        ASSERT_TRUE(Png::Save(atlas, (root / "Libraries/Hair/Hair 3.png").string()));
        // "Hair 1" spells out every trimming field, while "Hair 2" leaves them out so that the
        // defaults get tested. "Hair 2" also ends exactly on the 32x16 atlas edge (10 + 22 = 32, 2
        // + 14 = 16), which must still count as inside.
        Write("Libraries/Hair/Hair 3.json", R"({"type":"sprite-library","image":"Hair 3.png",
            "filenameFormat":"Hair !!","filenameWildcard":"!!","sprites":[
            {"name":"Hair 1","x":0,"y":0,"w":10,"h":16,"fullW":1024,"fullH":1536,"offsetX":3,"offsetY":7,
             "pivotX":0.5,"pivotY":0.25,"border":[1,2,3,4]},
            {"name":"Hair 2","x":10,"y":2,"w":22,"h":14}]})");
        // Cut off after the "image" key, so parsing fails; the next file parses well but is of
        // another type. The first must be logged, the second must not.
        Write("Libraries/Hair/Broken.json", R"({"type":"sprite-library", "image": )");
        Write("Libraries/Hair/Other.json", R"({"type":"palette","colors":[]})");
        // "too wide" reaches x = 30 + 8 = 38 in an atlas 32 wide, while "ok" fits, so one file
        // holds both a sprite to keep and one to skip.
        Write("Libraries/Hair/Outside.json", R"({"type":"sprite-library","image":"Hair 3.png","sprites":[
            {"name":"ok","x":0,"y":0,"w":4,"h":4},{"name":"too wide","x":30,"y":0,"w":8,"h":4}]})");
    }
    void TearDown() override {
        ResourceStore::SetRoot(previousRoot);
        // The sound test registers a loader that captures a local vector by reference. Dropping it
        // here keeps later tests from calling into a test body that has ended.
        ResourceStore::RegisterAudioLoader(nullptr);
        TestWorld::TearDown();
        fs::remove_all(root);
    }
    void Write(const std::string& _relative, const std::string& _text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // the next line can already load it. Binary mode keeps line ends as given. The folder must
        // exist, because a stream does not create one.
        std::ofstream(root / _relative, std::ios::binary) << _text;
    }
    // Builds a stereo 16-bit WAVE file in memory. Its playing time is _dataBytes / _byteRate, so a
    // caller picks the length through those two numbers.
    void WriteWav(const std::string& _relative, uint32_t _byteRate, uint32_t _dataBytes) {
        // The four dots fill the place of the RIFF size field and are left there, so the length
        // has to come from the later chunks.
        std::string b = "RIFF....WAVEfmt ";
        auto le32 = [&](uint32_t v) {
            // Low byte first, as RIFF demands, whatever the byte order of the machine: 176400 is
            // 0x2B110 and goes out as 10 B1 02 00.
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto le16 = [&](uint16_t v) {
            b.push_back(static_cast<char>(v & 0xff));
            b.push_back(static_cast<char>(v >> 8));
        };
        // The format chunk: 16 bytes long, format 1 (PCM), 2 channels, sample rate, byte rate, 4
        // bytes per sample frame, 16 bits per sample. The sample rate is the byte rate divided by
        // those 4 bytes, so 176400 gives 44100. The order of the calls is the file layout.
        le32(16);
        le16(1);
        le16(2);
        le32(_byteRate / 4);
        le32(_byteRate);
        le16(4);
        le16(16);
        b += "data";
        le32(_dataBytes);
        b += std::string(_dataBytes, '\0');
        Write(_relative, b);
    }
    int Errors() const { return LogCount("ResourceStore"); }

  private:
    std::string previousRoot;
};
}  // namespace

TEST_F(ResourceStoreTest, LoadsEachAssetTypeByPath) {
    TextAssetPtr text = ResourceStore::Load<TextAsset>("Texts/Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Hello, world\nline two");
    EXPECT_EQ(text->name, "Hello");

    // Paths carry no extension. The requested type picks the file, which is why "Hair 3" answers
    // here as a library from its JSON and further down as a plain picture from its PNG.
    SpriteLibraryPtr library = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Hair 3");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->name, "Hair 3");
    EXPECT_EQ(library->filenameFormat, "Hair !!");
    EXPECT_EQ(library->filenameWildcard, "!!");
    ASSERT_TRUE(library->atlas);
    ASSERT_EQ(library->atlas->SpriteCount(), 2);
    SpritePtr s = library->atlas->GetSprite("Hair 1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect, (Rect{0, 0, 10, 16}));
    EXPECT_EQ(s->fullSize, (Vec2{1024, 1536}));
    EXPECT_EQ(s->offset, (Vec2{3, 7}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(s->border.left, 1);
    // The JSON border is [1,2,3,4]: left is the first entry and top the last, so a reader assuming
    // left, top, right, bottom would fail here.
    EXPECT_EQ(s->border.top, 4);
    EXPECT_EQ(s->picture, library->atlas->picture);
    EXPECT_EQ(s->picture->width, 32);
    SpritePtr untrimmed = library->atlas->GetSprite("Hair 2");
    ASSERT_TRUE(untrimmed);
    // Without "fullW" and "fullH" the full size falls back to the sprite's own 22x14 rectangle,
    // and a missing border reads as zero.
    EXPECT_EQ(untrimmed->fullSize, (Vec2{22, 14}));
    EXPECT_TRUE(untrimmed->border.IsZero());

    PicturePtr picture = ResourceStore::Load<Picture>("Libraries/Hair/Hair 3");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Row(0)[5], 5);
    EXPECT_TRUE(ResourceStore::Load<SpriteAtlas>("Libraries/Hair/Hair 3"));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ResourceStoreTest, LibrariesOfTheSameAtlasBytesShareOneDecodedPictureWhileOneLives) {
    fs::copy_file(root / "Libraries/Hair/Hair 3.png", root / "Libraries/Hair/Copy.png");
    // Same size as the fixture's atlas but with other pixels, so sharing decided by dimensions
    // alone would wrongly join the two.
    Picture other(32, 16);
    ASSERT_TRUE(Png::Save(other, (root / "Libraries/Hair/Other.png").string()));
    // A common tail for the three descriptions below: it opens with the comma after "image" and
    // closes the JSON object.
    const std::string sprites = R"(,"sprites":[{"name":"a","x":0,"y":0,"w":4,"h":4}]})";
    Write("Libraries/Hair/Hair 0.json", R"({"type":"sprite-library","image":"Hair 3.png")" + sprites);
    Write("Libraries/Hair/Copy.json", R"({"type":"sprite-library","image":"Copy.png")" + sprites);
    Write("Libraries/Hair/Unlike.json", R"({"type":"sprite-library","image":"Other.png")" + sprites);

    // Weak, so the test can watch the shared picture without being the one that keeps it alive.
    std::weak_ptr<Picture> first;
    {
        SpriteLibraryPtr hair3 = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Hair 3");
        SpriteLibraryPtr hair0 = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Hair 0");
        SpriteLibraryPtr copy = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Copy");
        SpriteLibraryPtr unlike = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Unlike");
        ASSERT_TRUE(hair3 && hair0 && copy && unlike);
        const PicturePtr& picture = hair3->atlas->picture;
        EXPECT_EQ(hair0->atlas->picture, picture);  // the same file
        EXPECT_EQ(copy->atlas->picture, picture);   // another file with the same bytes
        EXPECT_NE(unlike->atlas->picture, picture);
        EXPECT_EQ(copy->name, "Copy");  // each library keeps its own name and sprites
        EXPECT_TRUE(copy->atlas->GetSprite("a") && !copy->atlas->GetSprite("Hair 1"));
        EXPECT_EQ(unlike->atlas->picture->Row(0)[5], 0);
        EXPECT_EQ(picture->Row(0)[5], 5);
        // Taken while hair3 still exists, because `picture` is a reference into hair3's atlas and
        // must not be used once that library is let go.
        first = picture;
        // Shared while any of them lives.
        hair3.reset();
        copy.reset();
        // After both resets hair0 still holds the picture, so the reloaded copy has to join it
        // instead of decoding a second one.
        EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Copy")->atlas->picture, first.lock());
    }
    // Nobody holds it: the registry does not keep it alive, a new load decodes afresh.
    EXPECT_TRUE(first.expired());
    SpriteLibraryPtr again = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Copy");
    ASSERT_TRUE(again);
    // Checks the content and not the address, since a fresh allocation may land where the old
    // picture was.
    EXPECT_EQ(again->atlas->picture->Row(0)[5], 5);
    EXPECT_EQ(Errors(), 0);
}

// A missing file and a file of another kind are ordinary answers: the result is null and the log
// stays quiet, unlike the damaged files tested further down.
TEST_F(ResourceStoreTest, NothingThereOrAnotherTypeGivesNothingWithoutError) {
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Missing"), nullptr);
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Hair 9"), nullptr);
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Libraries/Hair/Hair 3"), nullptr);  // a library, not a text
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Texts/Hello"), nullptr);
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Other"), nullptr);  // JSON of another kind
    EXPECT_EQ(ResourceStore::Load<AudioClip>("Texts/Hello"), nullptr);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ResourceStoreTest, PathsLeavingTheAssetFolderAreRefused) {
    // A real file just outside the root. Without it, a null result for "../outside" could simply
    // mean that nothing was there.
    Write("../outside.txt", "secret");
    // Climbing at the start, climbing from inside a folder, a bare parent, an absolute path, a
    // drive letter and backslashes are each tried, as a check for one form need not catch the
    // others.
    const char* paths[] = {"../outside",     "Texts/../../outside",   "..", "/etc/hostname", "",
                           "C:/Windows/win", "Texts\\..\\..\\outside"};
    for (const char* p : paths) {
        // Cleared on every pass, so that each path has to cause its own log line and cannot pass
        // on the line of the one before.
        logLines.clear();
        EXPECT_EQ(ResourceStore::Load<TextAsset>(p), nullptr) << p;
        EXPECT_TRUE(LogContains("refused path")) << p;
    }
    // A single dot stays in its folder, and two dots inside a longer name are not a step upward. A
    // plain search for ".." would refuse the second path.
    EXPECT_TRUE(ResourceStore::IsSafePath("Texts/./Hello"));
    EXPECT_TRUE(ResourceStore::IsSafePath("Libraries/Hair/Hair..3"));
    // This file lies beside the root, where TearDown's removal does not reach.
    fs::remove(root / "../outside.txt");
}

TEST_F(ResourceStoreTest, DamagedFilesAreLoggedAndKeepWhatIsGood) {
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Broken"), nullptr);
    EXPECT_TRUE(LogContains("not valid JSON"));
    SpriteLibraryPtr partial = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Outside");
    ASSERT_TRUE(partial);
    // One bad sprite costs only itself: the library still loads with "ok". A description that
    // cannot be parsed, or whose picture cannot be had, gives null instead.
    EXPECT_EQ(partial->atlas->SpriteCount(), 1);
    EXPECT_TRUE(partial->atlas->GetSprite("ok"));
    EXPECT_TRUE(LogContains("skipped 1 sprite"));
    Write("Libraries/Hair/NoPicture.json", R"({"type":"sprite-library","image":"nothing.png","sprites":[]})");
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/NoPicture"), nullptr);
    EXPECT_TRUE(LogContains("atlas picture"));
    // The "image" value is a path too and is held to the same rule as asset paths, so a
    // description cannot point out of the asset folder.
    Write("Libraries/Hair/Escape.json", R"({"type":"sprite-library","image":"../../x.png","sprites":[]})");
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Escape"), nullptr);
    EXPECT_TRUE(LogContains("unsafe \"image\""));
}

TEST_F(ResourceStoreTest, AsyncLoadCompletesOnALaterFrameOnTheMainThread) {
    Frames(1);
    const uint64_t requestFrame = Time::FrameCount();
    auto request = ResourceStore::LoadAsync<SpriteLibrary>("Libraries/Hair/Hair 3");
    std::thread::id completedOn;
    uint64_t completedFrame = 0;
    // The callback writes to locals by reference. That works because it runs inside the Frames
    // call below, while they still exist.
    request->completed = [&](ResourceRequest<SpriteLibrary>& _r) {
        completedOn = std::this_thread::get_id();
        completedFrame = Time::FrameCount();
        EXPECT_TRUE(_r.isDone);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker is done by now
    // Even with the reading finished, the request stays open and counted as pending until a frame
    // runs. Code that has just asked can thus set `completed` without missing the call.
    EXPECT_FALSE(request->isDone);
    EXPECT_FALSE(request->asset);
    EXPECT_EQ(ResourceStore::PendingCount(), 1);
    Frames(1);
    ASSERT_TRUE(request->isDone);
    EXPECT_FLOAT_EQ(request->progress, 1.f);
    ASSERT_TRUE(request->asset);
    EXPECT_EQ(request->asset->atlas->SpriteCount(), 2);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(completedFrame, requestFrame + 1);
    EXPECT_EQ(ResourceStore::PendingCount(), 0);
}

TEST_F(ResourceStoreTest, AsyncLoadInRealTimeNeverCompletesInTheFrameOfTheRequest) {
    // A step of 0 turns the fixed step off, so the frames below run in real time and the number a
    // load needs is not known beforehand.
    Time::SetFixedFrameStep(0);
    // Asked from a component's update, after that frame's hand-over point.
    auto* asker = SceneObject::Create("asker")->AddComponent<TextRequester>();
    Engine::Frame(0.016f);
    ResourceRequestPtr<TextAsset> request = asker->request;
    const uint64_t requestFrame = asker->frame;
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->isDone);
    // Up to 500 rounds with a 2 ms sleep each, so at least a second of waiting. The bound makes a
    // load that never completes fail at the check below instead of hanging the run.
    for (int i = 0; i < 500 && !request->isDone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::Frame(0.016f);
    }
    ASSERT_TRUE(request->isDone);
    ASSERT_TRUE(request->asset);
    EXPECT_EQ(request->asset->text.substr(0, 5), "Hello");
    EXPECT_GT(Time::FrameCount(), requestFrame);
}

TEST_F(ResourceStoreTest, RoutineWaitingForALoadResumesWhenItCompletes) {
    auto* waiter = SceneObject::Create("cache")->AddComponent<LibraryWaiter>();
    Frames(1);
    const uint64_t started = Time::FrameCount();
    // The routine runs up to its co_await inside this call and then gives control back, which is
    // why `library` is still empty on the next line.
    waiter->StartRoutine(waiter->Load("Libraries/Hair/Hair 3"));
    EXPECT_FALSE(waiter->library);
    Frames(1);
    ASSERT_TRUE(waiter->library);
    EXPECT_EQ(waiter->library->name, "Hair 3");
    // Completion and resumption fall in the same frame: the load is handed over in frame started +
    // 1 and the routine goes on in it, not one frame later.
    EXPECT_EQ(waiter->resumedFrame, started + 1);
}

TEST_F(ResourceStoreTest, AsyncMissingOrRefusedCompletesEmpty) {
    auto missing = ResourceStore::LoadAsync<SpriteLibrary>("Libraries/Hair/Hair 99");
    auto wrongType = ResourceStore::LoadAsync<TextAsset>("Libraries/Hair/Hair 3");
    auto refused = ResourceStore::LoadAsync<TextAsset>("../../etc/passwd");
    // The refusal is logged during the LoadAsync call itself, before any frame has run, yet the
    // request completes in a frame like the others.
    EXPECT_TRUE(LogContains("refused path"));
    Frames(1);
    // The requests have different asset types, so they are viewed through their common base to go
    // into one list. Done with an empty asset is how failure shows; a waiting routine would
    // otherwise never go on.
    for (AsyncOperation* op :
         {static_cast<AsyncOperation*>(missing.get()), static_cast<AsyncOperation*>(wrongType.get()),
          static_cast<AsyncOperation*>(refused.get())})
        EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(missing->asset);
    EXPECT_FALSE(wrongType->asset);
    EXPECT_FALSE(refused->asset);
}

// While content arrives (the browser), each load waits for its own files only, and no longer.
TEST_F(ResourceStoreTest, WhileContentArrivesALoadWaitsForItsOwnFilesOnly) {
    ArrivingFiles files;
    // The arriving files are named by full path with extension, while loads use paths relative to
    // the root without one.
    const std::string at = root.string() + "/";
    // A library whose picture has another name: the page counts the picture as the library's.
    Write("Libraries/Hair/Split.json", R"({"type":"sprite-library","image":"Split Atlas.png","sprites":[
        {"name":"a","x":0,"y":0,"w":4,"h":4}]})");
    // Split.json is already on disk but still listed as coming, so its load must be held back
    // although the description could be read. Texts/Never is in neither place and must not be
    // waited for.
    files.coming = {at + "Texts/Later.txt", at + "Libraries/Hair/Split.json", at + "Sounds/Far.wav"};
    // Reads ahead while the file is absent. That empty result must not be what a load after the
    // arrival receives.
    ResourceStore::ReadAhead<TextAsset>({"Texts/Later"});
    auto later = ResourceStore::LoadAsync<TextAsset>("Texts/Later");
    auto split = ResourceStore::LoadAsync<SpriteLibrary>("Libraries/Hair/Split");
    auto never = ResourceStore::LoadAsync<TextAsset>("Texts/Never");
    auto there = ResourceStore::LoadAsync<TextAsset>("Texts/Hello");
    Frames(3);
    EXPECT_TRUE(there->isDone) << "what is there is answered at once";
    EXPECT_TRUE(never->isDone) << "nothing that is not on its way is nothing at once";
    EXPECT_FALSE(never->asset);
    EXPECT_FALSE(later->isDone);
    EXPECT_FALSE(split->isDone);
    // Whole, as a bundle's file lands.
    Write("Texts/Later.part", "arrived");
    // A rename shows the file complete under its final name; writing it there directly could let a
    // reader see half of it. It also comes before the erase, since a load released earlier would
    // look for the file and find nothing.
    fs::rename(root / "Texts/Later.part", root / "Texts/Later.txt");
    files.coming.erase(at + "Texts/Later.txt");
    Frames(2);
    ASSERT_TRUE(later->isDone);
    ASSERT_TRUE(later->asset);
    EXPECT_EQ(later->asset->text, "arrived");
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Later")->text, "arrived") << "not what was read ahead";
    EXPECT_FALSE(split->isDone) << "its picture is still on its way";
    // The picture is saved before the library is taken off the list, for the same reason: the
    // release lets the load read both files.
    ASSERT_TRUE(Png::Save(Picture(8, 8), (root / "Libraries/Hair/Split Atlas.png").string()));
    files.coming.erase(at + "Libraries/Hair/Split.json");
    Frames(2);
    ASSERT_TRUE(split->isDone);
    ASSERT_TRUE(split->asset);
    EXPECT_EQ(split->asset->atlas->SpriteCount(), 1);
    // Checked before the next load, which is meant to log an error.
    EXPECT_EQ(Errors(), 0);

    // A builder cannot wait: reading a file still on its way is a fault its scene's wait should prevent.
    EXPECT_FALSE(ResourceStore::Load<AudioClip>("Sounds/Far"));
    EXPECT_TRUE(LogContains("\"Sounds/Far\" was read before its files arrived"));
}

// With a thread and without one (the single-thread browser build's way): posted work runs in order,
// off the main thread only where a thread exists, reports a throw, and a reset keeps it.
TEST_F(ResourceStoreTest, WorkPostedToTheWorkerRunsInOrderAndAResetKeepsIt) {
    // Both ways must give the same results and order. Only the thread that runs the work, and the
    // moment it starts, may differ.
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "with a thread" : "without a thread");
        ResourceStore::SetWorkerThread(threaded);
        std::vector<int> order;  // written by the worker one job at a time, read after Take
        auto load = ResourceStore::LoadAsync<TextAsset>("Texts/Hello");
        // The job returns the id of the thread it ran on, which is compared with the main thread's
        // after Take.
        auto first = RunOnWorker([&order] {
            order.push_back(1);
            return std::this_thread::get_id();
        });
        auto failing = RunOnWorker([&order]() -> int {
            order.push_back(2);
            throw std::runtime_error("no room for it");
        });
        auto last = RunOnWorker([&order] {
            order.push_back(3);
            return std::string("written");
        });
        if (!threaded) {
            EXPECT_TRUE(order.empty()) << "nothing runs before it is asked about";
        }
        ResourceStore::CancelAll();  // an engine reset drops the load, not the work
        // Polls for a bounded time. Without a thread, asking IsDone is what gets the job run, so
        // the loop must ask and not merely sleep.
        for (int i = 0; i < 2000 && !first.IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(first.IsDone());
        std::string error;
        const auto ranOn = first.Take(error);
        ASSERT_TRUE(ranOn);
        // True on both passes: with a thread the ids differ and the flag is false, without one
        // they match and the flag is true.
        EXPECT_EQ(*ranOn == std::this_thread::get_id(), !threaded);
        // A throw inside the job comes back as an empty result plus its message, and the next job
        // still runs, as the 3 in `order` shows.
        EXPECT_FALSE(failing.Take(error));
        EXPECT_EQ(error, "no room for it");
        const auto written = last.Take(error);  // waits, or runs it here without a thread
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, "written");
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
        Frames(2);
        // The load was queued before the reset, so it stays undone even though the work posted
        // after it has finished.
        EXPECT_FALSE(load->isDone);
    }
}

// A photo being saved takes a tenth of a second on the worker: the next scene's loads go past it.
TEST_F(ResourceStoreTest, LoadsDoNotWaitBehindPostedWork) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "with a thread" : "without a thread");
        ResourceStore::SetWorkerThread(threaded);
        std::mutex mutex;
        std::condition_variable wake;
        bool release = false, ran = false;
        // Holds the worker until the test sets `release`, and returns whether it was set in time.
        // The locals are captured by reference, so Take below has to finish the job before this
        // pass ends.
        auto slow = RunOnWorker([&] {
            std::unique_lock lock(mutex);
            ran = true;
            // Bounded, so that a worker that runs it before the load fails the test instead of hanging.
            wake.wait_for(lock, std::chrono::seconds(threaded ? 3 : 0), [&] { return release; });
            return release;
        });
        auto load = ResourceStore::LoadAsync<TextAsset>("Texts/Hello");
        // With a thread, the slow job may be sitting in its wait right now; the load has to
        // complete all the same.
        Frames(2);
        ASSERT_TRUE(load->isDone);
        ASSERT_TRUE(load->asset);
        EXPECT_EQ(load->asset->text, "Hello, world\nline two");
        {
            std::lock_guard lock(mutex);
            if (!threaded) {
                EXPECT_FALSE(ran) << "without a thread the load did not run it first";
            }
            // Set under the mutex the job waits with, so the job cannot check the flag, miss the
            // change and then sleep through the wake-up.
            release = true;
        }
        wake.notify_all();
        std::string error;
        // Without a thread the job first runs here, after `release` was set, and so returns true
        // as well.
        const auto finished = slow.Take(error);
        ASSERT_TRUE(finished);
        EXPECT_TRUE(*finished) << "the work was let go only after the load was in";
    }
}

TEST_F(ResourceStoreTest, CancelledRequestsNeverComplete) {
    auto request = ResourceStore::LoadAsync<TextAsset>("Texts/Hello");
    ResourceStore::CancelAll();
    EXPECT_EQ(ResourceStore::PendingCount(), 0);
    Frames(3);
    // The caller still owns the request after the reset, but it stays undone: code that keeps one
    // across CancelAll must not wait for it.
    EXPECT_FALSE(request->isDone);
}

TEST_F(ResourceStoreTest, WhatIsReadAheadIsTakenByTheNextLoadOnceAndItsProblemsAreLoggedThen) {
    ResourceStore::ReadAhead<SpriteLibrary>({"Libraries/Hair/Hair 3", "Libraries/Hair/Broken"});
    ResourceStore::ReadAhead<TextAsset>({"Texts/Missing", "../outside", "Texts/Hello"});
    EXPECT_EQ(Errors(), 0);  // the reading threads log nothing

    SpriteLibraryPtr library = ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Hair 3");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->atlas->SpriteCount(), 2);
    EXPECT_EQ(library->atlas->picture->Row(0)[5], 5);
    // The problem found while reading ahead is kept with the result and logged by the load that
    // takes it, so the message appears once somebody asks for the asset.
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Libraries/Hair/Broken"), nullptr);
    EXPECT_TRUE(LogContains("not valid JSON"));
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Missing"), nullptr);
    EXPECT_EQ(ResourceStore::Load<TextAsset>("../outside"), nullptr);
    EXPECT_TRUE(LogContains("refused path"));
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Hello")->text, "Hello, world\nline two");

    // Taken once: a later load reads the file again.
    Write("Texts/Hello.txt", "changed");
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Hello")->text, "changed");
    // Another type at the same path does not take it, and a reset drops what no load took.
    ResourceStore::ReadAhead<TextAsset>({"Texts/Hello"});
    // This request for another type must leave the text read ahead untouched. The reset then drops
    // it, otherwise the last load would return "changed" and not the new content.
    EXPECT_EQ(ResourceStore::Load<SpriteLibrary>("Texts/Hello"), nullptr);
    ResourceStore::CancelAll();
    Write("Texts/Hello.txt", "after the reset");
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Texts/Hello")->text, "after the reset");
}

TEST_F(ResourceStoreTest, SoundClipsUseTheRegisteredLoaderOrTheWaveHeader) {
    WriteWav("Sounds/click.wav", 176400, 88200);  // half a second of 44.1 kHz stereo 16-bit
    Write("Sounds/music.ogg", "not really ogg");
    // Four bytes are too few for a WAVE header, so the file must be reported and not read past its
    // end.
    Write("Sounds/bad.wav", "RIFF");
    AudioClipPtr click = ResourceStore::Load<AudioClip>("Sounds/click");
    ASSERT_TRUE(click);
    // 88200 data bytes at 176400 bytes per second give 0.5 seconds, worked out from the header
    // while no loader is registered.
    EXPECT_NEAR(click->length, 0.5f, 1e-4f);
    EXPECT_EQ(click->name, "click");
    EXPECT_EQ(click->filePath, (root / "Sounds/click.wav").string());
    EXPECT_EQ(ResourceStore::Load<AudioClip>("Sounds/bad"), nullptr);
    EXPECT_TRUE(LogContains("not a WAVE file"));

    std::vector<std::string> asked;
    // From here on the loader gets the full file path, extension included, and sets only the
    // length; the clip's name is expected to be filled in by the store.
    ResourceStore::RegisterAudioLoader([&](const std::string& _file) {
        asked.push_back(_file);
        auto clip = std::make_shared<AudioClip>();
        clip->length = 12;
        return clip;
    });
    AudioClipPtr music = ResourceStore::Load<AudioClip>("Sounds/music");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->length, 12.f);
    auto async = ResourceStore::LoadAsync<AudioClip>("Sounds/click");
    Frames(1);
    ASSERT_TRUE(async->asset);
    EXPECT_EQ(async->asset->name, "click");
    // Two calls, one for the .ogg and one for the .wav: a registered loader takes over WAVE files
    // too, and serves direct and asynchronous loads alike.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (root / "Sounds/music.ogg").string());
    EXPECT_EQ(asked[1], (root / "Sounds/click.wav").string());
}
