#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>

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
    void SetUp() override {
        DataFolder::SetPath(folder.Path());
        PreferenceStore::Reset();
    }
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
    EXPECT_NE(folder.Read(PreferenceStore::DefaultFilename).find("\"music\": 0.35,"), std::string::npos)
        << "readable for a person too";

    PreferenceStore::Reset();  // as on the next start
    EXPECT_TRUE(PreferenceStore::HasKey("music"));
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.35f);
    EXPECT_EQ(PreferenceStore::GetFloat("sound"), 1.f);  // a whole float stays a float
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 12);
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
}

TEST_F(PreferenceStoreTest, AskingForTheOtherKindGivesTheDefault) {
    PreferenceStore::SetInt("Age", 20);
    PreferenceStore::SetFloat("music", 0.5f);
    EXPECT_EQ(PreferenceStore::GetFloat("Age", -1.f), -1.f);
    EXPECT_EQ(PreferenceStore::GetInt("music", -1), -1);
    PreferenceStore::SetFloat("Age", 3.5f);  // a key holds one value; the last set wins
    EXPECT_EQ(PreferenceStore::GetFloat("Age"), 3.5f);
    EXPECT_EQ(PreferenceStore::GetInt("Age", -1), -1);
}

TEST_F(PreferenceStoreTest, NothingReachesDiskUntilSave) {
    PreferenceStore::SetInt("Age", 30);
    EXPECT_TRUE(folder.Names().empty());
    PreferenceStore::Reset();
    EXPECT_FALSE(PreferenceStore::HasKey("Age"));
}

TEST_F(PreferenceStoreTest, ReadsAFileWrittenEarlierSkippingValuesOfNoKnownKind) {
    folder.Write(PreferenceStore::DefaultFilename,
                 R"({"Age": 9, "music": 0.25, "name": "x", "big": 99999999999, "list": [1]})");
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 9);
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.25f);
    for (const char* skipped : {"name", "big", "list"}) {
        EXPECT_FALSE(PreferenceStore::HasKey(skipped)) << skipped;
        EXPECT_FALSE(log.Find(LogLevel::Warning, {skipped}).empty()) << skipped;
    }
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndDefaultsAreUsed) {
    for (const std::string& damaged : {std::string("{\"Age\": 1"), std::string("[1, 2]"), std::string("")}) {
        SCOPED_TRACE(damaged);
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
        EXPECT_EQ(own.Names().size(), 2u);
        PreferenceStore::Reset();
        EXPECT_EQ(PreferenceStore::GetInt("Age"), 7);
    }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsLeftAsItIsAndNotSavedOver) {
    const std::string path = folder.File(PreferenceStore::DefaultFilename);
    // Bigger than any preferences file, without filling the disk.
    { std::ofstream(path, std::ios::binary) << "{\"Age\": 3}"; }
    std::filesystem::resize_file(path, Files::MaxReadBytes + 1);
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("Age", 42), 42);
    PreferenceStore::SetInt("Age", 7);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_FALSE(log.Find(LogLevel::Error, {path, "too large"}).empty());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceStore::DefaultFilename});
    EXPECT_EQ(std::filesystem::file_size(path), Files::MaxReadBytes + 1);

    // Once it reads again, saving works.
    std::filesystem::resize_file(path, 11);
    PreferenceStore::Reset();
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 3);
    PreferenceStore::SetInt("Age", 7);
    EXPECT_TRUE(PreferenceStore::Save());
}

TEST_F(PreferenceStoreTest, RefusesValuesItCouldNotWriteBack) {
    PreferenceStore::SetFloat("music", 0.5f);
    LogCapture log;
    PreferenceStore::SetFloat("music", std::numeric_limits<float>::quiet_NaN());
    PreferenceStore::SetFloat("sound", std::numeric_limits<float>::infinity());
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 0.5f);
    EXPECT_FALSE(PreferenceStore::HasKey("sound"));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndKeepsTheValues) {
    PreferenceStore::SetInt("Age", 15);
    std::filesystem::create_directory(folder.File(PreferenceStore::DefaultFilename));  // in the way
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_FALSE(log.Find(LogLevel::Error, {"Can't save"}).empty());
    EXPECT_EQ(PreferenceStore::GetInt("Age"), 15);
}
}  // namespace
