#pragma once
// Test fixture: a clean engine stepped frame by frame with a fixed step and a seeded random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

class TestWorld : public ::testing::Test {
  protected:
    static constexpr float Step = 1.f / 60.f;

    void SetUp() override;
    void TearDown() override;

    // Steps whole frames at the fixed step.
    void Frames(int _count = 1);
    // Steps frames until _seconds of unscaled time have passed.
    void RunSeconds(float _seconds);

    // Log lines seen since the test began.
    std::vector<std::string> logLines;
    bool LogContains(const std::string& _text) const;
    int LogCount(const std::string& _text) const;

  private:
    Log::Sink previousSink;
};
