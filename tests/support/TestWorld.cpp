/*
 * Gives each test a freshly reset engine with a fixed frame step and seed, and collects log
 * messages for the test to search.
 */
#include "support/TestWorld.h"

#include <cmath>

#include "platform/assets/ResourceStore.h"
#include "platform/core/Screen.h"
#include "platform/services/AppLifecycle.h"

void TestWorld::SetUp() {
    Engine::Reset();
    Time::SetFixedFrameStep(Step);
    Random::Seed(12345);
    logLines.clear();
    previousSink = Log::SetSink([this](LogLevel, std::string_view _m) { logLines.emplace_back(_m); });
}

void TestWorld::TearDown() {
    Engine::Reset();
    ResourceStore::SetWorkerThread(true);  // a test that ran without one
    AppLifecycle::Reset();
    Screen::SetSafeAreaInsets({});
    Time::SetFixedFrameStep(0);
    // The sink from SetUp captures this fixture, so it must not outlive it.
    Log::SetSink(std::move(previousSink));
}

void TestWorld::Frames(int _count) {
    Engine::RunFrames(_count, Step);
}

void TestWorld::RunSeconds(float _seconds) {
    // The 1e-4 absorbs rounding in the division: 0.5 s gives about 30, and ceil(29.9999) stays 30,
    // not 31.
    const int n = static_cast<int>(std::ceil(_seconds / Step - 1e-4));
    Frames(n);
}

bool TestWorld::LogContains(const std::string& _text) const {
    return LogCount(_text) > 0;
}

// Counts matching lines, so a line holding the text twice adds one.
int TestWorld::LogCount(const std::string& _text) const {
    int n = 0;
    for (auto& l : logLines)
        if (l.find(_text) != std::string::npos) ++n;
    return n;
}
