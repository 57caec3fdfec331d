// Drawing when memory runs out: what can't be had is skipped with a line in the log; nothing escapes.
#include <gtest/gtest.h>

#include "platform/assets/Picture.h"
#include "platform/sdl/AllocationFailure.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlFont.h"
#include "platform/services/LogCapture.h"
#include "support/TestWorld.h"

namespace {
class OutOfMemoryDrawTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        BackendOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 100;
        ASSERT_TRUE(backend.Start(o));
        backend.SetDrawListBuilder([this](DrawList& _list) {
            if (draw) draw(_list);
        });
    }
    SdlBackend backend;
    std::function<void(DrawList&)> draw;
};

TEST_F(OutOfMemoryDrawTest, ATextThatCantBeMadeIsSkipped) {
    ASSERT_TRUE(backend.Font().IsOpen());
    backend.Font().ClearCache();  // the next line needs a new page: the biggest allocation a text makes
    bool failDuringDraw = true;
    draw = [&](DrawList& _l) {
        _l.AddText("Hello", 40, {10, 90}, Color::White());
        if (failDuringDraw) FailAllocationsFrom = 64 * 1024;
    };
    LogCapture log;
    EXPECT_NO_THROW(Frames(1));
    FailAllocationsFrom = 0;
    EXPECT_EQ(backend.Stats().texts, 0);
    EXPECT_FALSE(log.Find(LogLevel::Error, {"<<< Font >>> Out of memory"}).empty());
    // With memory back the same text draws.
    failDuringDraw = false;
    Frames(1);
    EXPECT_EQ(backend.Stats().texts, 1);
}

TEST_F(OutOfMemoryDrawTest, AFrameThatRunsOutIsCutShortAndTheGameGoesOn) {
    Picture picture(8, 8, PixelFormat::RGBA32);
    bool failDuringDraw = true;
    draw = [&](DrawList& _l) {
        for (int i = 0; i < 200; ++i) {
            const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
            _l.AddQuad(&picture, {0, 0, 8, 8}, corners, Color::White());
        }
        _l.AddText("After", 30, {5, 60}, Color::White());
        if (failDuringDraw)
            FailAllocationsFrom = 1024;  // from here on: the renderer's own buffers can't grow
    };
    LogCapture log;
    EXPECT_NO_THROW(Frames(1));
    FailAllocationsFrom = 0;
    EXPECT_FALSE(log.Find(LogLevel::Error, {"<<< Render >>> Out of memory while drawing"}).empty());
    failDuringDraw = false;
    Frames(1);
    EXPECT_EQ(backend.Stats().quads, 200);
    EXPECT_EQ(backend.Stats().texts, 1);
    EXPECT_FALSE(log.Find(LogLevel::Info, {"<<< Render >>> Drawing again"}).empty());
}
}  // namespace
