/*
 * Checks where the game keeps its data and what happens when that folder is taken into use. A path
 * given to SetPath wins; an empty one falls back to XDG_DATA_HOME, then HOME, then the home in the
 * account database. SetPath also creates the folder and clears out temporary files of dead saves.
 * The chosen path and the environment are shared by the whole process, so variables are changed
 * through a scope guard.
 */
#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/TempFolder.h"

namespace {
// Sets an environment variable for one scope (unset when _value is null).
class ScopedEnv {
  public:
    ScopedEnv(const char* _name, const char* _value) : name(_name) {
        // The old value is copied before the change, as setenv may invalidate the pointer.
        // hadValue tells an unset variable from an empty one, so the destructor can restore either
        // exactly.
        if (const char* old = std::getenv(_name)) previous = old, hadValue = true;
        if (_value)
            ::setenv(_name, _value, 1);
        else
            ::unsetenv(_name);
    }
    ~ScopedEnv() {
        if (hadValue)
            ::setenv(name, previous.c_str(), 1);
        else
            ::unsetenv(name);
    }

  private:
    // Kept as a pointer, not copied: the string must outlive the guard, as the literals used here
    // do.
    const char* name;
    std::string previous;
    bool hadValue = false;
};

TEST(DataFolder, ChosenFolderIsCreatedAndUsed) {
    TempFolder temp;
    // Several missing levels, so creating just the last folder would not be enough.
    const std::string chosen = temp.File("deep/er/data");
    DataFolder::SetPath(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::File("settings.xml"), chosen + "/settings.xml");
}

TEST(DataFolder, DefaultFollowsTheDesktopConvention) {
    TempFolder temp;
    // An absolute XDG_DATA_HOME is used as it is; a relative or unset one falls back to
    // .local/share under HOME.
    struct Case {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {temp.Path().c_str(), temp.Path() + "/dressup"},
        {"relative/ignored", temp.Path() + "/home/.local/share/dressup"},
        {nullptr, temp.Path() + "/home/.local/share/dressup"},
    };
    const std::string home = temp.File("home");
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        // The variable has to be in place before SetPath("") asks for the default.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        DataFolder::SetPath("");  // back to the default
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    DataFolder::SetPath(temp.Path());
}

TEST(DataFolder, WithoutUsableVariablesTheAccountsHomeIsUsed) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // Copied at once, because getpwuid returns storage that a later call may overwrite.
    const std::string expected = std::string(account->pw_dir) + "/.local/share/dressup";
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    // The cast lets the list have one element type; a bare nullptr next to string literals would
    // not compile.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnv homeEnv("HOME", home);
        // Asks for the name alone instead of calling SetPath(""), which would take the account's
        // real folder into use.
        EXPECT_EQ(DataFolder::DefaultPath(), expected) << (home ? home : "unset");
    }
}

TEST(DataFolder, FolderThatCannotBeMadeIsReported) {
    TempFolder temp;
    temp.Write("file", "in the way");
    // A folder can't be made below a plain file, not even by root, so this fails whoever runs the
    // test.
    DataFolder::SetPath(temp.File("file/data"));
    EXPECT_FALSE(DataFolder::Usable());
    DataFolder::SetPath(temp.Path());
    EXPECT_TRUE(DataFolder::Usable());
}

TEST(DataFolder, TemporaryFilesOfAKilledSaveAreRemovedOnStart) {
    TempFolder temp;
    // An earlier run can have had this very process id (the game is process 1 in some sandboxes).
    const std::string samePid = std::to_string(::getpid());
    // Removal needs a known ending after ".tmp-": two numbers such as 1-12, or 16 hex digits.
    // "notes.tmp-old" has neither and stays, as does the damaged copy.
    for (const std::string& name :
         std::vector<std::string>{"characters.xml", "characters.xml.tmp-" + samePid + "-0",
                                  "settings.xml.tmp-1-12", "characters.xml.tmp-0123456789abcdef",
                                  "notes.tmp-old", "characters.xml.damaged-20260101-120000"})
        temp.Write(name, "x");
    // A save running right now holds its file (a lock through another descriptor stands for another
    // process: the clean-up opens its own).
    temp.Write("settings.xml.tmp-fedcba9876543210", "being written");
    const int held = ::open(temp.File("settings.xml.tmp-fedcba9876543210").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Setting the path runs the clean-up. The lock has to be held until it returns, so the
    // descriptor is closed only afterwards.
    DataFolder::SetPath(temp.Path());
    ::close(held);
    EXPECT_EQ(temp.Names(),
              (std::vector<std::string>{"characters.xml", "characters.xml.damaged-20260101-120000",
                                        "notes.tmp-old", "settings.xml.tmp-fedcba9876543210"}));
}
}  // namespace
