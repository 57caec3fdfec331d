/*
 * Checks which links may leave the program and how they are handed on. A link first has to pass
 * the rules behind IsOpenableUrl; OpenURL then gives it to the installed opener, while
 * OpenWithDesktop starts the xdg-open found on PATH. The opener, the quit request and PATH outlive
 * a single test, so the tests put them back when they finish.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/TempFolder.h"

namespace {
TEST(Application, OpensOnlyHttpsAndMailLinks) {
    Application::Reset();
    std::vector<std::string> handed;
    Application::SetUrlOpener([&](const std::string& _url) {
        handed.push_back(_url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", true},
        {"https://store.example:8443/x#y", true},
        {"mailto:hello@example.org", true},
        {"mailto:hello@example.org?subject=Hi", true},
        {"http://example.org", false},
        {"market://details?id=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"-oProxy=evil", false},
        {"HTTPS://upper.example", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@host.example/", false},
        {"https://-bad.example/", false},
        {"https://a..b/", false},
        {"https://host.example:port/", false},
        {"https://example.org/a b", false},
        {"https://example.org/a\tb", false},
        {"https://example.org/\x7f", false},
        {"https://ex\xC3\xA4mple.org/", false},
        {"mailto:", false},
        {"mailto:@example.org", false},
        {"mailto:a@b@example.org", false},
        {"mailto:hello@localhost", false},
        {"mailto:a,b@example.org", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.opens) << c.url;
        Application::OpenURL(c.url);
        if (c.opens) expected.push_back(c.url);
    }
    // A refused link must not reach the opener, and accepted ones must arrive unchanged, once and
    // in order.
    EXPECT_EQ(handed, expected);
    // The opener holds a reference to handed, so it has to be dropped before that vector dies.
    Application::Reset();
}

TEST(Application, QuitAsksTheFrameLoopToStop) {
    Engine::Reset();
    EXPECT_FALSE(Engine::QuitRequested());
    // Quit leaves a request in Engine instead of ending the process, which is why the test can go
    // on to look at it.
    Application::Quit();
    EXPECT_TRUE(Engine::QuitRequested());
    Engine::Reset();
    EXPECT_EQ(Application::ProductName(), "Dress Up Studio");
}
}  // namespace

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
// xdg-open replaced by a script on PATH that writes down the argument it got.
TEST(Application, DesktopOpenerPassesTheUrlAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    TempFolder temp;
    const fs::path dir = temp.Path();
    const fs::path got = dir / "got.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes to a .part name and renames it, so the polling below can't see half a
        // text. It records the first argument and the argument count.
        script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << got.string() << ".part'\nmv '"
               << got.string() << ".part' '" << got.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes first so its xdg-open wins; the old PATH stays behind it because the script
    // needs mv.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    // Run through a shell, this would create the file "pwned".
    const std::string url = "https://example.org/?q=$(touch${IFS}" + (dir / "pwned").string() + ")&x=`id`;y";
    // ${IFS} stands in for a space, which the link check would refuse before any program started.
    const bool started = Application::OpenWithDesktop(url);
    std::string text;
    // The script runs as a separate process, so wait up to 200 x 10 ms = 2 s for its file. On a
    // timeout text stays empty and the comparison fails.
    for (int i = 0; i < 200 && !fs::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::getline(in, text);
    EXPECT_TRUE(started);
    EXPECT_EQ(text, url + "|1");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    // Refused links never reach the program; a missing program reports failure.
    EXPECT_FALSE(Application::OpenWithDesktop("file:///etc/passwd"));
    setenv("PATH", (dir / "nothing").c_str(), 1);
    EXPECT_FALSE(Application::OpenWithDesktop("https://example.org"));
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}
}  // namespace
