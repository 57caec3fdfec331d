#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/TempFolder.h"

namespace {
// Sets an environment variable for one scope (unset when _value is null).
class ScopedEnv {
  public:
    ScopedEnv(const char* _name, const char* _value) : name(_name) {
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
    const char* name;
    std::string previous;
    bool hadValue = false;
};

TEST(DataFolder, ChosenFolderIsCreatedAndUsed) {
    TempFolder temp;
    const std::string chosen = temp.File("deep/er/data");
    DataFolder::SetPath(chosen);
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::File("settings.xml"), chosen + "/settings.xml");
}

TEST(DataFolder, DefaultFollowsTheDesktopConvention) {
    TempFolder temp;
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
    const std::string expected = std::string(account->pw_dir) + "/.local/share/dressup";
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnv homeEnv("HOME", home);
        EXPECT_EQ(DataFolder::DefaultPath(), expected) << (home ? home : "unset");
    }
}

TEST(DataFolder, FolderThatCannotBeMadeIsReported) {
    TempFolder temp;
    temp.Write("file", "in the way");
    DataFolder::SetPath(temp.File("file/data"));
    EXPECT_FALSE(DataFolder::Usable());
    DataFolder::SetPath(temp.Path());
    EXPECT_TRUE(DataFolder::Usable());
}

TEST(DataFolder, TemporaryFilesOfAKilledSaveAreRemovedOnStart) {
    TempFolder temp;
    // A process id that is surely gone: a child that has been waited for.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid());
    for (const std::string& name : std::vector<std::string>{
             "characters.xml", "characters.xml.tmp-" + dead + "-0", "settings.xml.tmp-" + dead + "-12",
             "characters.xml.tmp-" + alive + "-1", "notes.tmp-old", "characters.xml.damaged-20260101-120000"})
        temp.Write(name, "x");
    DataFolder::SetPath(temp.Path());
    EXPECT_EQ(temp.Names(),
              (std::vector<std::string>{"characters.xml", "characters.xml.damaged-20260101-120000",
                                        "characters.xml.tmp-" + alive + "-1", "notes.tmp-old"}));
}
}  // namespace
