#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/Application.h"

namespace {
TEST(Application, OpensOnlyWebAndStoreLinksAndRecordsEveryRequest) {
    Application::Reset();
    std::vector<std::string> handed;
    Application::SetUrlOpener([&](const std::string& _url) {
        handed.push_back(_url);
        return true;
    });
    const char* urls[] = {"https://example.org/a?b=1", "http://example.org", "market://details?id=x",
                          "file:///etc/passwd",         "javascript:alert(1)", "-oProxy=evil",
                          "https://example.org/a b",    "HTTPS://upper.example", ""};
    for (const char* u : urls) Application::OpenURL(u);
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/a?b=1", "http://example.org",
                                                "market://details?id=x"}));
    EXPECT_EQ(Application::OpenedUrls().size(), std::size(urls));
    Application::Reset();
}

TEST(Application, QuitAsksTheFrameLoopToStop) {
    Engine::Reset();
    EXPECT_FALSE(Engine::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Engine::QuitRequested());
    Engine::Reset();
    EXPECT_EQ(Application::ProductName(), "Dress Up Studio");
}
}  // namespace
