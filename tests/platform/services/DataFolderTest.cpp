#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>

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
}  // namespace
