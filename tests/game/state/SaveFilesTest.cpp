#include <gtest/gtest.h>

#include <filesystem>

#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveSettings.h"
#include "game/state/SaveXMLFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSizeLimit.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"
#include "support/Fixtures.h"

namespace {

class SaveFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { DataFolder::SetPath(folder.Path()); }

    TempFolder folder;
};

std::shared_ptr<SaveCharacters> SomeCharacters(int _count) {
    auto list = std::make_shared<SaveCharacters>();
    for (int i = 0; i < _count; ++i) {
        auto character = std::make_shared<SaveCharacter>();
        character->Name = "Character " + std::to_string(i);
        character->Level = i % 8;
        for (int j = 0; j < 20; ++j)
            character->Layers.push_back(std::make_shared<SaveLayer>("Layer" + std::to_string(j), j, i));
        list->FullCharacters.push_back(character);
    }
    return list;
}

TEST_F(SaveFilesTest, FirstStartWritesTheDefaultFiles) {
    auto settings = SaveSettings::Load();
    EXPECT_TRUE(settings->AdConsent);
    EXPECT_TRUE(settings->Tutorial);
    EXPECT_EQ(settings->RateReminders, 2);
    EXPECT_EQ(folder.Read("settings.xml"), ReadFixture("saves/settings-default.xml"));

    auto characters = SaveCharacters::Load();
    EXPECT_TRUE(characters->BaseCharacters.empty());
    EXPECT_TRUE(characters->FullCharacters.empty());
    EXPECT_EQ(folder.Read("characters.xml"), ReadFixture("saves/characters-empty.xml"));
}

TEST_F(SaveFilesTest, SavedRecordsLoadBackAsNewObjects) {
    auto list = SomeCharacters(3);
    list->BaseCharacters.push_back(std::make_shared<SaveCharacter>(*list->FullCharacters[1]));
    list->Save();
    auto loaded = SaveCharacters::Load();
    ASSERT_EQ(loaded->FullCharacters.size(), 3u);
    ASSERT_EQ(loaded->BaseCharacters.size(), 1u);
    EXPECT_TRUE(loaded->BaseCharacters[0]->SameAs(*list->BaseCharacters[0]));
    EXPECT_NE(loaded->FullCharacters[0], list->FullCharacters[0]);
    EXPECT_NE(SaveCharacters::Load(), loaded);  // nothing cached between loads

    SaveSettings settings;
    settings.Tutorial = true;
    settings.RateReminders = 1;
    settings.Save();
    auto again = SaveSettings::Load();
    EXPECT_FALSE(again->AdConsent);
    EXPECT_TRUE(again->Tutorial);
    EXPECT_EQ(again->RateReminders, 1);
}

TEST_F(SaveFilesTest, PlainLoadPassesTheErrorOnAndLeavesTheFile) {
    const std::string damaged = "\xEF\xBB\xBF<CharacterCollection>\n  <BaseCharacters>\n    <BaseChar";
    folder.Write("characters.xml", damaged);
    folder.Write("settings.xml", "<Settings><Tutorial>maybe</Tutorial></Settings>");
    EXPECT_THROW(SaveCharacters::Load(), SaveFileError);
    EXPECT_THROW(SaveSettings::Load(), SaveFileError);
    EXPECT_EQ(folder.Read("characters.xml"), damaged);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"characters.xml", "settings.xml"}));
}

TEST_F(SaveFilesTest, SaveThatFailsMidwayKeepsThePreviousFileAndTheRecord) {
    auto previous = SomeCharacters(2);
    previous->Save();
    const std::string before = folder.Read("characters.xml");

    auto bigger = SomeCharacters(200);  // far more than the limit lets through
    {
        FileSizeLimit limit(before.size() + 100);
        EXPECT_THROW(bigger->Save(), SaveFileError);
    }
    EXPECT_EQ(folder.Read("characters.xml"), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"characters.xml"});
    EXPECT_EQ(bigger->FullCharacters.size(), 200u);
    EXPECT_EQ(SaveCharacters::Load()->FullCharacters.size(), 2u);
}

TEST_F(SaveFilesTest, SaveErrorsNameTheFile) {
    std::filesystem::create_directory(folder.File("settings.xml"));  // a folder in the way
    try {
        SaveSettings::DefaultSettings()->Save();
        ADD_FAILURE() << "saved over a folder";
    } catch (const SaveFileError& error) {
        EXPECT_EQ(error.File(), folder.File("settings.xml"));
        EXPECT_EQ(error.Line(), 0);
        EXPECT_FALSE(error.Reason().empty());
    }
}

TEST_F(SaveFilesTest, RecoveringLoadSetsTheDamagedFileAsideAndGoesOn) {
    struct Case {
        const char* file;
        std::string damaged;
        std::string place;  // "line:column" in the log
        std::string defaultFixture;
    } cases[] = {
        {"settings.xml", "<Settings>\n  <RateReminders>99999999999</RateReminders>\n</Settings>",
         ":2:3:", "settings-default.xml"},
        {"settings.xml", "", ":1:1:", "settings-default.xml"},
        {"characters.xml", "\xEF\xBB\xBF<CharacterCollection>\n  <Characters>\n    <Character Level=\"x\" />",
         ":3:", "characters-empty.xml"},
        {"characters.xml", "<Settings />", ":1:1:", "characters-empty.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        TempFolder own;
        DataFolder::SetPath(own.Path());
        own.Write(c.file, c.damaged);
        LogCapture log;
        if (std::string(c.file) == "settings.xml") {
            auto settings = SaveSettings::LoadOrRecover();
            EXPECT_TRUE(settings->Tutorial);
            EXPECT_EQ(settings->RateReminders, 2);
        } else {
            auto characters = SaveCharacters::LoadOrRecover();
            EXPECT_TRUE(characters->BaseCharacters.empty());
            EXPECT_TRUE(characters->FullCharacters.empty());
        }
        // The damaged file is kept byte for byte under a new name, and a good file takes its place.
        std::vector<std::string> names = own.Names();
        ASSERT_EQ(names.size(), 2u);
        const std::string aside = names[0] == c.file ? names[1] : names[0];
        EXPECT_EQ(aside.rfind(std::string(c.file) + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(own.Read(aside), c.damaged);
        EXPECT_EQ(own.Read(c.file), ReadFixture("saves/" + c.defaultFixture));
        EXPECT_FALSE(log.Find(LogLevel::Error, {own.File(c.file) + c.place, aside}).empty())
            << (log.lines.empty() ? "no log" : log.lines[0].text);
    }
}

TEST_F(SaveFilesTest, RecoveringLoadReadsGoodFilesAndKeepsAnEarlierDamagedCopy) {
    SomeCharacters(1)->Save();
    EXPECT_EQ(SaveCharacters::LoadOrRecover()->FullCharacters.size(), 1u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"characters.xml"});

    // Damaged twice in a row: both copies survive.
    for (const char* damaged : {"first <", "second <"}) {
        folder.Write("characters.xml", damaged);
        LogCapture quiet;
        SaveCharacters::LoadOrRecover();
    }
    std::vector<std::string> contents;
    for (const auto& name : folder.Names())
        if (name != "characters.xml") contents.push_back(folder.Read(name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first <", "second <"}));
}

TEST_F(SaveFilesTest, RecoveringLoadGoesOnWhenNothingCanBeWritten) {
    folder.Write("settings.xml", "not a folder");
    LogCapture log;
    DataFolder::SetPath(folder.File("settings.xml/inside"));  // can't be made: a file is in the way
    EXPECT_EQ(SaveSettings::LoadOrRecover()->RateReminders, 2);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"Can't write the default settings"}).empty());
    EXPECT_EQ(folder.Read("settings.xml"), "not a folder");
}

TEST_F(SaveFilesTest, GeneralFileRoutine) {
    EXPECT_EQ(SaveXMLFile::Load("record.xml"), nullptr);
    SaveXMLFile().Save("record.xml");
    EXPECT_NE(SaveXMLFile::Load("record.xml"), nullptr);
    EXPECT_EQ(folder.Read("record.xml"), SaveXMLFile().ToXml());
    folder.Write("other.xml", "<Settings />");
    EXPECT_THROW(SaveXMLFile::Load("other.xml"), SaveFileError);
}
}  // namespace
