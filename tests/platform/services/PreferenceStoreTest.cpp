/*
 * Exercises the preference store through the file it keeps: values are set and saved, the store is
 * reset to stand for a new start of the program, and the file is read again. The fixture points
 * the data folder at a temporary folder. Reset drops what is in memory and the first access
 * afterwards loads the file, so tests put a prepared file in place, and open their LogCapture,
 * before that access. Files that can't be used fall into two groups: damaged ones are moved aside
 * and saving goes on, while files that are too large or too deeply nested stay where they are and
 * block saving.
 */
#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"

namespace {
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // The path has to be set before the first access, because that access loads from it. Reset
    // clears values the static store still holds from an earlier test.
    void SetUp() override {
        DataFolder::SetPath(folder.Path());
        PreferenceStore::Reset();
    }
    // The store outlives the fixture, and folder is destroyed only after TearDown, so the values
    // are dropped while their folder still exists.
    void TearDown() override { PreferenceStore::Reset(); }

    TempFolder folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndAFreshStart) {
    EXPECT_FALSE(PreferenceStore::HasKey("music"));
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("music", 1.f), 1.f);
    PreferenceStore::SetFloat("music", 0.35f);
    PreferenceStore::SetFloat("sound", 1.f);
    PreferenceStore::SetInt("Age", 12);
    ASSERT_TRUE(PreferenceStore::Save());
    // The text must hold 0.35, not the longer decimal that 0.35f becomes as a double (about
    // 0.349999994). The comma only shows that another entry follows.
    EXPECT_NE(folder.Read(PreferenceStore::DefaultFilename).find("\"music\": 0.35,"), std::string::npos)
        << "readable for a person too";

    PreferenceStore::Reset();  // as on the next start
    EXPECT_TRUE(PreferenceStore::HasKey("music"));
    // Compared exactly, not with EXPECT_FLOAT_EQ: the short decimal has to parse back to the very
    // same float.
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.35f);
    EXPECT_EQ(PreferenceStore::GetFloat("sound"), 1.f);  // a whole float stays a float
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 12);
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
    // Nothing used during the write may be left beside the file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
}

TEST_F(PreferenceStoreTest, ASaveThatChangesNothingDoesNotWrite) {
    const std::string path = folder.File(PreferenceStore::DefaultFilename);
    // An atomic write puts a new file in place: its inode tells whether it was written.
    auto fileId = [&path] {
        // 0 stands for a missing file. The first result is checked against it before it is
        // compared, or two failed calls would look like an untouched file.
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned long>(st.st_ino) : 0ul;
    };
    PreferenceStore::SetInt("Age", 12);
    ASSERT_TRUE(PreferenceStore::Save());
    const auto first = fileId();
    ASSERT_NE(first, 0u);
    PreferenceStore::SetInt("Age", 12);  // set again to what it holds
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(fileId(), first) << "the same values were written again";

    PreferenceStore::Reset();  // the next start reads the file and saves at its exit
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 12);
    // Loaded values have to count as already saved; marking them as changed while loading would
    // cause a write here and a new inode.
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(fileId(), first);

    PreferenceStore::SetFloat("music", 0.5f);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_NE(fileId(), first) << "a change is written";
    EXPECT_NE(folder.Read(PreferenceStore::DefaultFilename).find("\"music\": 0.5"), std::string::npos);

    std::filesystem::remove(path);  // gone behind the game's back: written again
    // No value has changed since the last save, so comparing values is not enough: Save also has
    // to notice that the file is missing.
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PreferenceStoreTest, AskingForTheOtherKindGivesTheDefault) {
    PreferenceStore::SetInt("Age", 20);
    PreferenceStore::SetFloat("music", 0.5f);
    // 20 is not converted to 20.0, nor 0.5 cut to 0: for the getter of the other kind the value
    // counts as absent.
    EXPECT_EQ(PreferenceStore::GetFloat("Age", -1.f), -1.f);
    EXPECT_EQ(PreferenceStore::GetInt("music", -1), -1);
    PreferenceStore::SetFloat("Age", 3.5f);  // a key holds one value; the last set wins
    EXPECT_EQ(PreferenceStore::GetFloat("Age"), 3.5f);
    EXPECT_EQ(PreferenceStore::GetInt("Age", -1), -1);
}

TEST_F(PreferenceStoreTest, NothingReachesDiskUntilSave) {
    PreferenceStore::SetInt("Age", 30);
    EXPECT_TRUE(folder.Names().empty());
    // Reset discards the unsaved value instead of writing it, so the next load finds no key.
    PreferenceStore::Reset();
    EXPECT_FALSE(PreferenceStore::HasKey("Age"));
}

TEST_F(PreferenceStoreTest, ReadsAFileWrittenEarlierSkippingValuesOfNoKnownKind) {
    folder.Write(PreferenceStore::DefaultFilename,
                 R"({"Age": 9, "music": 0.25, "name": "x", "big": 99999999999, "list": [1]})");
    // Opened before the first access, since the warnings are written while the file loads.
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 9);
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.25f);
    // 99999999999 is beyond the largest 32-bit int, 2147483647. It is skipped, not cut down or
    // kept as a float, and the good entries of the same file still load.
    for (const char* skipped : {"name", "big", "list"}) {
        EXPECT_FALSE(PreferenceStore::HasKey(skipped)) << skipped;
        EXPECT_FALSE(log.Find(LogLevel::Warning, {skipped}).empty()) << skipped;
    }
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndDefaultsAreUsed) {
    // An object without its closing brace, valid JSON whose root is not an object, and an empty
    // file: three kinds of damage with the same outcome.
    for (const std::string& damaged : {std::string("{\"Age\": 1"), std::string("[1, 2]"), std::string("")}) {
        SCOPED_TRACE(damaged);
        // A folder per round keeps the name counts below independent of the rounds before.
        TempFolder own;
        DataFolder::SetPath(own.Path());
        PreferenceStore::Reset();
        own.Write(PreferenceStore::DefaultFilename, damaged);
        LogCapture log;
        EXPECT_EQ(PreferenceStore::GetInt("Age", 42), 42);
        EXPECT_FALSE(
            log.Find(LogLevel::Error, {own.File(PreferenceStore::DefaultFilename), "damaged"}).empty());
        std::vector<std::string> names = own.Names();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(own.Read(names[0]), damaged);  // kept, under another name

        PreferenceStore::SetInt("Age", 7);
        ASSERT_TRUE(PreferenceStore::Save());
        // Two names show that the damaged file had really been moved: under the default name it
        // would have been replaced by Save, leaving one.
        EXPECT_EQ(own.Names().size(), 2u);
        PreferenceStore::Reset();
        EXPECT_EQ(PreferenceStore::GetInt("Age"), 7);
    }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsLeftAsItIsAndNotSavedOver) {
    const std::string path = folder.File(PreferenceStore::DefaultFilename);
    // Bigger than any preferences file, without filling the disk.
    { std::ofstream(path, std::ios::binary) << "{\"Age\": 3}"; }
    // The block above closes the stream, so its bytes are in the file before it grows. The added
    // part reads as zeros and takes the size one byte past the limit.
    std::filesystem::resize_file(path, Files::MaxReadBytes + 1);
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("Age", 42), 42);
    PreferenceStore::SetInt("Age", 7);
    // The store could not learn what the file holds, so writing 7 would destroy unknown contents.
    // Save reports failure instead.
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_FALSE(log.Find(LogLevel::Error, {path, "too large"}).empty());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
    EXPECT_EQ(std::filesystem::file_size(path), Files::MaxReadBytes + 1);

    // Once it reads again, saving works.
    std::filesystem::resize_file(path, 11);
    // Makes the store load again, which lifts the refusal to save.
    PreferenceStore::Reset();
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 3);
    PreferenceStore::SetInt("Age", 7);
    EXPECT_TRUE(PreferenceStore::Save());
}

TEST_F(PreferenceStoreTest, OversizedOrDeeplyNestedFileIsRefusedKeptAndNotSavedOver) {
    // why is a part of the expected error line; an empty why marks a file that has to load
    // normally.
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    // The padding alone is MaxFileBytes long, so the text around it takes the file over the limit.
    // 100000 arrays inside the outer object make 100001 levels. Brackets within a string add no
    // level, and the escaped quote must not end that string early.
    const Case cases[] = {
        {"padded", "{\"Age\": 3, \"pad\": \"" + std::string(PreferenceStore::MaxFileBytes, 'x') + "\"}",
         "too large"},
        {"nested", "{\"Age\": 3, \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested 100001 levels"},
        {"nested in a string is fine", "{\"Age\": 3, \"s\": \"" + std::string(1000, '[') + "\\\"\"}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        DataFolder::SetPath(own.Path());
        PreferenceStore::Reset();
        own.Write(PreferenceStore::DefaultFilename, c.text);
        LogCapture log;
        const bool refused = *c.why != '\0';
        EXPECT_EQ(PreferenceStore::GetInt("Age", 42), refused ? 42 : 3);
        PreferenceStore::SetInt("Age", 30);  // a grown-up's answer must not replace the child's
        EXPECT_EQ(PreferenceStore::Save(), !refused);
        if (!refused) continue;
        EXPECT_FALSE(log.Find(LogLevel::Error, {c.why}).empty());
        // Unlike a damaged file, a refused one is neither renamed nor rewritten.
        EXPECT_EQ(own.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
        EXPECT_EQ(own.Read(PreferenceStore::DefaultFilename), c.text);
    }
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator does not run under an address-space cap
TEST_F(PreferenceStoreTest, AHugeNestedFileUnderAMemoryCapIsKept) {
    // An emulator's own address space is already bigger than the cap.
    if (std::string(DRESSUP_EMULATOR) != "") GTEST_SKIP() << "no address-space cap under an emulator";
    // 60 MB of valid, deeply nested JSON: parsed whole it would take gigabytes.
    const std::string path = folder.File(PreferenceStore::DefaultFilename);
    // 30 << 20 is 31457280, written once as opening and once as closing brackets: a little over
    // 62.9 million bytes.
    const size_t depth = 30u << 20;
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"Age\": 9, \"x\": " << std::string(depth, '[') << std::string(depth, ']') << "}";
    }
    const auto size = std::filesystem::file_size(path);
    // The cap is set in a child process so that the test runner itself stays uncapped. Failed
    // expectations in the child would not reach the parent, so the outcome is judged by the file
    // and the exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit cap{rlim_t{1} << 30, rlim_t{1} << 30};  // 1 GB of address space
        ::setrlimit(RLIMIT_AS, &cap);
        // Running out of memory may surface as an exception. The child goes on to save even then,
        // as that is the moment the file could be lost.
        try {
            PreferenceStore::Reset();
            PreferenceStore::HasKey("Age");
        } catch (...) {
        }
        PreferenceStore::SetInt("Age", 30);
        // _exit then ends the child without running destructors; otherwise its copy of folder
        // would delete the directory the parent is about to check.
        PreferenceStore::Save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if a signal ended the child, as after a stack overflow or an abort.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(std::filesystem::file_size(path), size);  // not replaced by a file of defaults
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
}
#endif

TEST_F(PreferenceStoreTest, RefusesValuesItCouldNotWriteBack) {
    PreferenceStore::SetFloat("music", 0.5f);
    LogCapture log;
    // JSON has no number for NaN or infinity. A refused set keeps the old value or adds no key,
    // and logs one line per call, hence two.
    PreferenceStore::SetFloat("music", std::numeric_limits<float>::quiet_NaN());
    PreferenceStore::SetFloat("sound", std::numeric_limits<float>::infinity());
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.5f);
    EXPECT_FALSE(PreferenceStore::HasKey("sound"));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndKeepsTheValues) {
    PreferenceStore::SetInt("Age", 15);
    // A regular file can't be moved onto a directory, so putting the new file in place fails.
    std::filesystem::create_directory(folder.File(PreferenceStore::DefaultFilename));  // in the way
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_FALSE(log.Find(LogLevel::Error, {"Can't save"}).empty());
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 15);
}
}  // namespace
