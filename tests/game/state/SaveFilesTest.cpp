/*
 * Exercises the save files on a real disk: the defaults of a first start, plain loads that throw
 * SaveFileError, saves that fail midway, and recovering loads that go on in spite of a bad file.
 * Each test works in a temporary folder that is set as the data folder. A recovering load returns
 * a usable record, logs the trouble and leaves a message in SaveProblem, which the tests take out
 * with Take or TakeMessage. For a damaged character list that message also carries onGoOn, and the
 * file on disk is replaced when it is called. The folder path, the recovery state, the pending
 * problem and GameData::CharacterList outlive a single call, so the tests set or clear them around
 * their steps.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <new>

#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveFileRecovery.h"
#include "game/state/SaveProblem.h"
#include "game/state/SaveSettings.h"
#include "game/state/SaveXMLFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSizeLimit.h"
#include "platform/services/Files.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"
#include "support/Fixtures.h"

namespace {

// The state reset here belongs to the process and not to the fixture object, so without the resets
// a file marked as unreadable, or a message nobody took, would carry over into the next test.
class SaveFilesTest : public ::testing::Test {
  protected:
    // The data folder is set anew before each test, which lets a test point it elsewhere without
    // putting it back.
    void SetUp() override {
        DataFolder::SetPath(folder.Path());
        SaveFileRecovery::ReleaseAll();
        SaveProblem::Clear();
    }
    void TearDown() override {
        SaveFileRecovery::ReleaseAll();
        SaveProblem::Clear();
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // folder, and the member is destroyed after TearDown has run.
    TempFolder folder;
};

// Builds the same content for the same count, so a second call can stand in for the expected
// value. Only FullCharacters is filled. Character 9, for example, is named "Character 9", has
// level 9 % 8 = 1, and has twenty layers, Layer0 to Layer19, with Index 0 to 19 and Color 9.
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
    // No file exists yet, so Load has to return the defaults and also write them, and the bytes on
    // disk are compared with a stored fixture.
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
    // The base character is a copy of full character 1, so both lists hold an equal record and the
    // reader has to tell them apart by the list they stand in.
    list->BaseCharacters.push_back(std::make_shared<SaveCharacter>(*list->FullCharacters[1]));
    list->Save();
    auto loaded = SaveCharacters::Load();
    ASSERT_EQ(loaded->FullCharacters.size(), 3u);
    ASSERT_EQ(loaded->BaseCharacters.size(), 1u);
    EXPECT_TRUE(loaded->BaseCharacters[0]->SameAs(*list->BaseCharacters[0]));
    // Compares pointers, not contents: the loaded record is a different object from the saved one.
    EXPECT_NE(loaded->FullCharacters[0], list->FullCharacters[0]);
    EXPECT_NE(SaveCharacters::Load(), loaded);  // nothing cached between loads

    // A plain SaveSettings has AdConsent false while the first-start defaults have it true, so
    // reading false back shows that the value came from the file and not from the defaults.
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
    // The text ends inside a tag, so it is not well-formed. The settings below are well-formed but
    // hold a value that is no boolean. Both kinds of damage have to end in the same error type.
    const std::string damaged = "\xEF\xBB\xBF<CharacterCollection>\n  <BaseCharacters>\n    <BaseChar";
    folder.Write("characters.xml", damaged);
    folder.Write("settings.xml", "<Settings><Tutorial>maybe</Tutorial></Settings>");
    EXPECT_THROW(SaveCharacters::Load(), SaveFileError);
    EXPECT_THROW(SaveSettings::Load(), SaveFileError);
    EXPECT_EQ(folder.Read("characters.xml"), damaged);
    // The exact list of names shows that the plain load made no copy aside, unlike LoadOrRecover.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"characters.xml", "settings.xml"}));
}

TEST_F(SaveFilesTest, SaveThatFailsMidwayKeepsThePreviousFileAndTheRecord) {
    auto previous = SomeCharacters(2);
    previous->Save();
    const std::string before = folder.Read("characters.xml");

    auto bigger = SomeCharacters(200);  // far more than the limit lets through
    {
        // The limit is the old file's size plus 100 bytes, while 200 characters need far more than
        // 2 do. The write therefore gets past the old length before it fails, and a save that
        // wrote straight into the file would have destroyed the old content by then.
        FileSizeLimit limit(before.size() + 100);
        EXPECT_THROW(bigger->Save(), SaveFileError);
    }
    EXPECT_EQ(folder.Read("characters.xml"), before);
    // A single name means that the failed save left no partial file behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"characters.xml"});
    // The record in memory has to stay whole, so that the player's work can still be saved later.
    EXPECT_EQ(bigger->FullCharacters.size(), 200u);
    EXPECT_EQ(SaveCharacters::Load()->FullCharacters.size(), 2u);
}

TEST_F(SaveFilesTest, SaveErrorsNameTheFile) {
    std::filesystem::create_directory(folder.File("settings.xml"));  // a folder in the way
    try {
        SaveSettings::DefaultSettings()->Save();
        ADD_FAILURE() << "saved over a folder";
    } catch (const SaveFileError& error) {
        // The error carries the full path. Its line is 0 because a failed write has no place in
        // the text to point at, whereas reading errors count lines from 1.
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
    // The four cases are a number out of range, an empty file, a file cut off before its first
    // complete character, and a well-formed file with the wrong root. In the first, the element
    // starts after two spaces on the second line, hence ":2:3:".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        // A folder for each case keeps the count of exactly two files meaningful, since the copies
        // aside from earlier cases would add to it.
        TempFolder own;
        DataFolder::SetPath(own.Path());
        own.Write(c.file, c.damaged);
        LogCapture log;
        // The settings branch does not take its message, so a pending one has to be dropped before
        // the next case looks at its own.
        SaveProblem::Clear();
        if (std::string(c.file) == "settings.xml") {
            // For settings the defaults are written during the load itself: this branch calls no
            // onGoOn, yet the file is compared with the default fixture below.
            auto settings = SaveSettings::LoadOrRecover();
            EXPECT_TRUE(settings->Tutorial);
            EXPECT_EQ(settings->RateReminders, 2);
        } else {
            auto characters = SaveCharacters::LoadOrRecover();
            EXPECT_TRUE(characters->BaseCharacters.empty());
            EXPECT_TRUE(characters->FullCharacters.empty());
            // She is told, and the list is written only once she goes on from the notice: until then
            // the damaged file stays in place, with its copy aside.
            EXPECT_EQ(own.Read(c.file), c.damaged) << "written over before she goes on";
            EXPECT_EQ(own.Names().size(), 2u);
            std::optional<SaveProblem::Message> told = SaveProblem::TakeMessage();
            ASSERT_TRUE(told);
            EXPECT_EQ(told->text, SaveProblem::Salvaged);
            // The loaded list is made the game's current one before onGoOn runs, and is released
            // afterwards so that the next case starts without it.
            GameData::CharacterList = characters;
            ASSERT_TRUE(told->onGoOn);
            told->onGoOn();
            GameData::CharacterList.reset();
        }
        // The damaged file is kept byte for byte under a new name, and a good file takes its place.
        std::vector<std::string> names = own.Names();
        ASSERT_EQ(names.size(), 2u);
        // The order of the two names is not relied on: whichever is not the save file is the copy
        // aside.
        const std::string aside = names[0] == c.file ? names[1] : names[0];
        // rfind with position 0 can match only at the start, so a result of 0 means that the name
        // begins with this prefix. What follows the prefix is left open.
        EXPECT_EQ(aside.rfind(std::string(c.file) + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(own.Read(aside), c.damaged);
        EXPECT_EQ(own.Read(c.file), ReadFixture("saves/" + c.defaultFixture));
        // One log entry has to hold both the place of the damage, as path:line:column:, and the
        // name of the copy, so that a reader of the log can find the old data.
        EXPECT_FALSE(log.Find(LogLevel::Error, {own.File(c.file) + c.place, aside}).empty())
            << (log.lines.empty() ? "no log" : log.lines[0].text);
    }
}

TEST_F(SaveFilesTest, ADamagedListGivesBackEveryCompleteCharacterBeforeTheDamage) {
    auto list = SomeCharacters(3);
    for (int i = 0; i < 2; ++i) {
        auto base = std::make_shared<SaveCharacter>(*list->FullCharacters[static_cast<size_t>(i)]);
        // Level -1 makes each base character differ from the full character it was copied from, so
        // a record salvaged into the wrong list would fail SameAs.
        base->Level = -1;
        list->BaseCharacters.push_back(base);
    }
    const std::string whole = list->ToXml();
    // The space after the name matters: it keeps the search from matching <Characters> or
    // <CharacterCollection>.
    const size_t lastFull = whole.rfind("<Character ");
    // The inner find gives the first base character, and adding 1 moves the outer search past that
    // match to the second.
    const size_t secondBase = whole.find("<BaseCharacter ", whole.find("<BaseCharacter ") + 1);
    struct Case {
        const char* what;
        std::string text;
        size_t base, full;
    };
    std::string garbled = whole;
    // The search for "<Layer" also matches the start of <Layers>, the first tag inside the last
    // character, which turns into <La<ers>. A '<' inside a tag is not allowed in XML. Both strings
    // have 6 characters, so the text keeps its length.
    garbled.replace(whole.find("<Layer", lastFull), 6, "<La<er");
    // A character counts once its end tag has been read. Adding 12, the length of "</Character>",
    // keeps the last end tag, so all 3 full characters return. Cutting 30 characters into the last
    // one ends inside its start tag, so 2 return. A cut in the second base character leaves 1 base
    // and 0 full, because the full list comes later in the text.
    const Case cases[] = {
        {"cut short in the last character", whole.substr(0, lastFull + 30), 2, 2},
        {"cut short right after a character", whole.substr(0, whole.rfind("</Character>") + 12), 2, 3},
        {"cut short in the second base character", whole.substr(0, secondBase + 20), 1, 0},
        {"garbled in the last character", garbled, 2, 2},
        {"cut before any character", whole.substr(0, 200), 0, 0},
        {"whole", whole, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto kept = SaveCharacters::Salvage(c.text, "characters.xml");
        ASSERT_EQ(kept->BaseCharacters.size(), c.base);
        ASSERT_EQ(kept->FullCharacters.size(), c.full);
        // Salvaged characters keep their order, so each index can be compared with the same index
        // of the source list.
        for (size_t i = 0; i < c.full; ++i)
            EXPECT_TRUE(kept->FullCharacters[i]->SameAs(*list->FullCharacters[i]));
        for (size_t i = 0; i < c.base; ++i)
            EXPECT_TRUE(kept->BaseCharacters[i]->SameAs(*list->BaseCharacters[i]));
    }

    // Through the game's load: the girls before the cut come back and she is told. The cut file is
    // copied aside and stays in place until she goes on: a start that ends before (the notice closed
    // by itself, then she quit) finds it again, gives the same girls back and tells her again, without
    // a second copy.
    folder.Write("characters.xml", cases[0].text);
    LogCapture quiet;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "the start after one that did not go on");
        SaveProblem::Clear();
        auto loaded = SaveCharacters::LoadOrRecover();
        EXPECT_EQ(loaded->FullCharacters.size(), 2u);
        EXPECT_EQ(loaded->BaseCharacters.size(), 2u);
        // Two names after both starts: the second load has to recognise that the damaged file
        // already has its copy.
        ASSERT_EQ(folder.Names().size(), 2u);
        for (const std::string& name : folder.Names())
            EXPECT_EQ(folder.Read(name), cases[0].text) << name << " is not the damaged file as it was";
        std::optional<SaveProblem::Message> told = SaveProblem::TakeMessage();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text, SaveProblem::Salvaged);
        if (start == 0) continue;  // she never went on
        GameData::CharacterList = loaded;
        told->onGoOn();
        GameData::CharacterList.reset();
    }
    // LoadFrom is the strict reader and would throw on the cut text, so this shows that onGoOn
    // replaced the file with a complete one holding the salvaged characters.
    EXPECT_EQ(SaveCharacters::LoadFrom(folder.File("characters.xml"))->FullCharacters.size(), 2u);
    ASSERT_EQ(folder.Names().size(), 2u);
    for (const std::string& name : folder.Names()) {
        if (name == "characters.xml") continue;
        EXPECT_EQ(folder.Read(name), cases[0].text) << "the copy aside";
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
    // The names of the copies need not sort in the order in which they were made, so the contents
    // are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first <", "second <"}));
}

TEST_F(SaveFilesTest, RecoveringLoadGoesOnWhenNothingCanBeWritten) {
    folder.Write("settings.xml", "not a folder");
    LogCapture log;
    DataFolder::SetPath(folder.File("settings.xml/inside"));  // can't be made: a file is in the way
    // The defaults come back in memory although they can't be stored, so the game can still start.
    EXPECT_EQ(SaveSettings::LoadOrRecover()->RateReminders, 2);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"Can't write the default settings"}).empty());
    EXPECT_EQ(folder.Read("settings.xml"), "not a folder");
    EXPECT_TRUE(SaveCharacters::LoadOrRecover()->BaseCharacters.empty());
    EXPECT_EQ(SaveProblem::Take(), SaveProblem::NoDataFolder);  // she is told, not only the log
}

// What is at the path, byte for byte, or what kind of thing it is.
std::string Fingerprint(const std::string& _path) {
    namespace fs = std::filesystem;
    // symlink_status looks at the entry without following a link or opening it. Opening a FIFO for
    // reading could block the test for ever.
    fs::file_status status = fs::symlink_status(_path);
    // Contents are added for files under 4096 bytes, so "hello" gives "file 5 hello". The
    // oversized case is compared by its size alone, which avoids reading it into memory. Anything
    // that is not a regular file is described by its type number.
    if (fs::is_regular_file(status))
        return "file " + std::to_string(fs::file_size(_path)) + " " +
               (fs::file_size(_path) < 4096 ? TempFolder::ReadPath(_path) : std::string());
    return "type " + std::to_string(static_cast<int>(status.type()));
}

TEST_F(SaveFilesTest, FileThatCannotBeReadIsKeptAndNotSavedOverUntilItReads) {
    const std::string good = SomeCharacters(2)->ToXml();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing and take
        // the path as their argument.
        void (*make)(const std::string& _path);
    } cases[] = {
        {"a folder", [](const std::string& _path) { std::filesystem::create_directory(_path); }},
        {"a FIFO", [](const std::string& _path) { ASSERT_EQ(::mkfifo(_path.c_str(), 0600), 0); }},
        {"too large",
         [](const std::string& _path) {
             { std::ofstream(_path, std::ios::binary) << SomeCharacters(1)->ToXml(); }
             // The inner block has already closed the stream, so no buffered text can arrive after
             // the resize. The new size is one byte over the limit, the smallest that has to be
             // refused.
             std::filesystem::resize_file(_path, Files::MaxReadBytes + 1);  // sparse: no disk used
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        DataFolder::SetPath(own.Path());
        const std::string path = own.File("characters.xml");
        c.make(path);
        const std::string before = Fingerprint(path);
        LogCapture log;
        auto list = SaveCharacters::LoadOrRecover();
        EXPECT_TRUE(list->BaseCharacters.empty());
        // Take also removes the problem, so the one checked after the failed save below has to
        // come from that save.
        EXPECT_EQ(SaveProblem::Take(), SaveProblem::Unreadable);
        EXPECT_FALSE(log.Find(LogLevel::Error, {path, "left it as it is"}).empty());

        // Her new character stays in memory; the file stays as it was.
        list->BaseCharacters.push_back(SomeCharacters(1)->FullCharacters[0]);
        // The list in memory was not read from this file, so saving it would replace data that
        // nobody has seen. The save is refused instead.
        EXPECT_THROW(list->Save(), SaveFileError);
        EXPECT_EQ(SaveProblem::Take(), SaveProblem::KeptUnread);
        EXPECT_EQ(Fingerprint(path), before);
        EXPECT_EQ(own.Names(), std::vector<std::string>{"characters.xml"});
        EXPECT_EQ(list->BaseCharacters.size(), 1u);

        // Readable again: the next load takes it, and saving works.
        std::filesystem::remove_all(path);
        own.Write("characters.xml", good);
        // This successful load is what lifts the refusal. The list saved next is the same object
        // that was refused before, so the refusal depended on the file and not on the record.
        EXPECT_EQ(SaveCharacters::LoadOrRecover()->FullCharacters.size(), 2u);
        EXPECT_NO_THROW(list->Save());
        EXPECT_FALSE(SaveProblem::Pending());
    }
}

// Stands for a record whose reading fails the way a short memory makes it fail.
struct RecordThatRunsOutOfMemory {
    // std::bad_alloc is not a SaveFileError and says nothing about the file's content, so it must
    // not be taken as a sign of damage.
    static std::shared_ptr<RecordThatRunsOutOfMemory> LoadFrom(const std::string&) { throw std::bad_alloc(); }
    // Fails the test when called: after a load that ran out of memory, the substitute record must
    // not be written to the path.
    void SaveTo(const std::string&) const { ADD_FAILURE() << "wrote over the file"; }
};

TEST_F(SaveFilesTest, LoadThatRunsOutOfMemoryKeepsTheFile) {
    folder.Write("characters.xml", "<CharacterCollection />");
    LogCapture log;
    // The second argument makes the substitute record, and that is why the result is not null
    // although LoadFrom threw.
    auto record = SaveFileRecovery::Load<RecordThatRunsOutOfMemory>(
        folder.File("characters.xml"), [] { return std::make_shared<RecordThatRunsOutOfMemory>(); },
        "nothing", SaveProblem::Unreadable);
    EXPECT_NE(record, nullptr);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"out of memory"}).empty());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"characters.xml"});
    EXPECT_EQ(folder.Read("characters.xml"), "<CharacterCollection />");
    // A different record type is saved to the same path and is still refused, so the protection
    // goes by the file and not by the type that failed to load.
    EXPECT_THROW(SomeCharacters(1)->Save(), SaveFileError);
    EXPECT_EQ(folder.Read("characters.xml"), "<CharacterCollection />");
}

TEST_F(SaveFilesTest, GeneralFileRoutine) {
    // A missing file gives null here, where SaveSettings and SaveCharacters would create their
    // defaults.
    EXPECT_EQ(SaveXMLFile::Load("record.xml"), nullptr);
    SaveXMLFile().Save("record.xml");
    EXPECT_NE(SaveXMLFile::Load("record.xml"), nullptr);
    EXPECT_EQ(folder.Read("record.xml"), SaveXMLFile().ToXml());
    folder.Write("other.xml", "<Settings />");
    // The text is well-formed, but its root is <Settings> where <SaveXMLFile> is expected, and a
    // wrong root is an error, not an empty record.
    EXPECT_THROW(SaveXMLFile::Load("other.xml"), SaveFileError);
}
}  // namespace
