// Runs the built dressup-saves tool as a player or supporter would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "game/state/SaveCharacters.h"
#include "platform/services/TempFolder.h"
#include "support/Fixtures.h"

namespace {
std::string SaveFixture(const std::string& _name) {
    return FixturePath("saves/" + _name);
}
// The build sets the folder, so the tests start the binary of this same build and not one found on
// PATH.
const std::string Tool = std::string(DRESSUP_BIN_DIR) + "/dressup-saves";

// The exit code starts at -1, which matches none of the codes the tests expect: 0 for success, 1
// for a bad file, 2 for wrong usage.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Makes one argument literal for the shell. Inside single quotes a single quote can't be escaped,
// so each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& _arg) {
    std::string quoted = "'";
    for (char c : _arg) {
        if (c == '\'')
            quoted.append("'\\''");
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

class SavesToolTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so a tool that isn't built gives this
    // one message and not a row of odd exit codes from the shell.
    void SetUp() override {
        struct stat info {};
        ASSERT_EQ(::stat(Tool.c_str(), &info), 0) << Tool << " is not built";
    }

    // Runs the tool through the shell with both output streams sent to files in the work folder,
    // then reads them back. Arguments are quoted one by one, while the emulator setting is left
    // bare so that it may carry options of its own.
    ToolRun RunTool(std::initializer_list<std::string> _args) {
        // In a cross build the tool runs under the emulator, like the test itself.
        std::string command = std::string(DRESSUP_EMULATOR) + (*DRESSUP_EMULATOR ? " " : "") + Quote(Tool);
        for (const auto& arg : _args) command.append(" ").append(Quote(arg));
        command.append(" >").append(Quote(work.File(".out"))).append(" 2>").append(Quote(work.File(".err")));
        // std::system returns a wait status, not the exit code, so it has to be unpacked with the
        // macros below.
        int status = std::system(command.c_str());
        ToolRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = work.Read(".out");
        run.err = work.Read(".err");
        // Removed before returning, because a test may list the work folder and expect nothing but
        // what the tool itself left there.
        std::remove(work.File(".out").c_str());
        std::remove(work.File(".err").c_str());
        return run;
    }

    TempFolder work;
};

TEST_F(SavesToolTest, DumpPrintsTheRecordAsJson) {
    struct Case {
        const char* fixture;
        // A std::string rather than a char pointer, so that the newline can be added with + below.
        std::string json;
    } cases[] = {
        {"settings-default.xml", R"({"AdConsent":true,"Tutorial":true,"RateReminders":2})"},
        {"characters-empty.xml", R"({"BaseCharacters":[],"FullCharacters":[]})"},
        {"characters-unnamed-nolayers.xml",
         R"({"BaseCharacters":[{"Name":"","Level":-1,"Layers":[]}],"FullCharacters":[]})"},
    };
    for (const auto& c : cases) {
        ToolRun run = RunTool({"dump", SaveFixture(c.fixture)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.json + "\n");
        EXPECT_EQ(run.err, "");
    }
    ToolRun full = RunTool({"dump", SaveFixture("characters-full.xml")});
    // The name mixes XML's special characters with both kinds of quotes: in JSON only the double
    // quotes gain a backslash. The raw string holds those backslashes exactly as the tool must
    // print them.
    EXPECT_NE(
        full.out.find(
            R"({"Name":"Mara & <Co> \"quoted\" 'apos'","Level":-1,"Layers":[{"ID":"Hair","Index":12,"Color":5}]})"),
        std::string::npos)
        << full.out;
}

TEST_F(SavesToolTest, RewriteWritesTheGamesOwnForm) {
    // Same form but unordered, unindented and with an unknown element: rewritten as the game writes it.
    work.Write("settings.xml",
               "<Settings><RateReminders>2</RateReminders><Old/><Tutorial>1</Tutorial>"
               "<AdConsent>true</AdConsent></Settings>");
    ToolRun inPlace = RunTool({"rewrite", work.File("settings.xml")});
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_EQ(work.Read("settings.xml"), ReadFixture("saves/settings-default.xml"));

    // This fixture already has the game's form, so the copy must match its source exactly: reading
    // and writing lose nothing.
    ToolRun toOther = RunTool({"rewrite", SaveFixture("characters-full.xml"), work.File("copy.xml")});
    EXPECT_EQ(toOther.exitCode, 0) << toOther.err;
    EXPECT_EQ(work.Read("copy.xml"), ReadFixture("saves/characters-full.xml"));
    EXPECT_EQ(work.Names(),
              (std::vector<std::string>{"copy.xml", "settings.xml"}));  // no temporary files left
}

TEST_F(SavesToolTest, BadFilesFailWithPlaceAndReasonAndStayUnchanged) {
    const std::string damaged = "\xEF\xBB\xBF<Settings>\n  <Tutorial>perhaps</Tutorial>\n</Settings>";
    work.Write("settings.xml", damaged);
    for (const char* command : {"check", "dump", "rewrite"}) {
        SCOPED_TRACE(command);
        ToolRun run = RunTool({command, work.File("settings.xml")});
        EXPECT_EQ(run.exitCode, 1);
        // Even dump must print nothing to standard output when the record can't be read in full.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(work.File("settings.xml") + ":2:3:"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("perhaps"), std::string::npos) << run.err;
        EXPECT_EQ(work.Read("settings.xml"), damaged);
    }
    // Well-formed XML with a foreign root: the message has to name the root that was found.
    work.Write("other.xml", "<Something />");
    ToolRun wrongRoot = RunTool({"check", work.File("other.xml")});
    EXPECT_EQ(wrongRoot.exitCode, 1);
    EXPECT_NE(wrongRoot.err.find("<Something>"), std::string::npos) << wrongRoot.err;

    ToolRun missing = RunTool({"check", work.File("absent.xml")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("absent.xml"), std::string::npos) << missing.err;
}

TEST_F(SavesToolTest, CheckAcceptsGoodFilesWithoutTouchingThem) {
    work.Write("characters.xml", ReadFixture("saves/characters-full.xml"));
    struct stat before {};
    ::stat(work.File("characters.xml").c_str(), &before);
    for (const char* command : {"check", "dump"}) {
        ToolRun run = RunTool({command, work.File("characters.xml")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    struct stat after {};
    ::stat(work.File("characters.xml").c_str(), &after);
    // Replacing the file through a rename would give a new inode, while writing into it would keep
    // the inode but move the time; the two checks cover both ways.
    EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(work.Read("characters.xml"), ReadFixture("saves/characters-full.xml"));
}

TEST_F(SavesToolTest, MakeWritesGirlsTheGameReads) {
    ToolRun run = RunTool({"make", work.File("characters.xml"), "3", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Loaded with the game's own reader, so the test depends on what the game gets and not on the
    // text of the file. The counts are asserted first, since the lines below index into both
    // lists.
    auto list = SaveCharacters::LoadFrom(work.File("characters.xml"));
    ASSERT_EQ(list->BaseCharacters.size(), 3u);
    ASSERT_EQ(list->FullCharacters.size(), 2u);
    // Names count from 1 while the list counts from 0.
    EXPECT_EQ(list->BaseCharacters[0]->Name, "Girl 1");
    EXPECT_EQ(list->BaseCharacters[2]->Name, "Girl 3");
    EXPECT_EQ(list->BaseCharacters[2]->Level, -1);
    EXPECT_EQ(list->FullCharacters[1]->Level, 1);
    EXPECT_FALSE(list->BaseCharacters[0]->SameAs(*list->BaseCharacters[1])) << "neighbours look apart";
    // A negative number, a word and a count that is too large are refused as wrong usage, code 2,
    // not as a file failure, code 1.
    for (const char* bad : {"-1", "three", "100001"}) {
        ToolRun refused = RunTool({"make", work.File("other.xml"), bad});
        EXPECT_EQ(refused.exitCode, 2) << bad;
    }
}

TEST_F(SavesToolTest, WrongUsageSaysHow) {
    // The first element spells out its type because the loop deduces the list type from it; bare
    // braces offer nothing to deduce. The cases are no command, a missing file, an unknown command
    // and one file too many.
    for (std::initializer_list<std::string> args :
         {std::initializer_list<std::string>{}, {"dump"}, {"fix", "x.xml"}, {"check", "a.xml", "b.xml"}}) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}
}  // namespace
