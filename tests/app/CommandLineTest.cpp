/*
 * Checks how CommandLine::Parse turns a list of arguments into settings: one run with many options
 * set, one with none, and a table of arguments it must refuse. Errors come back through the string
 * passed in, empty on success, so each test looks at that string as well as, or instead of, the
 * result.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const CommandLine c =
        CommandLine::Parse({"--headless", "--window",          "720x1280",   "--scene",
                            "UI Demo",    "--script",          "a.play",     "--seed",
                            "42",         "--fixed-dt",        "0.02",       "--data-dir",
                            "/tmp/d",     "--frames",          "90",         "--gallery-permission",
                            "ask",        "--gallery-request", "dismiss",    "--screenshot",
                            "out.png",    "--safe-area",       "8,120,0,60", "--today",
                            "2024-02-29"},
                           error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.width, 720);
    EXPECT_EQ(c.height, 1280);
    EXPECT_EQ(c.scene, "UI Demo");
    EXPECT_EQ(c.script, "a.play");
    EXPECT_EQ(c.seed, 42u);
    // 0.02 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(c.fixedDt, 0.02f);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.frames, 90);
    EXPECT_EQ(c.galleryPermission, GalleryPermission::Ask);
    EXPECT_EQ(c.galleryRequest, GalleryDialogAnswer::Dismiss);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_EQ(c.safeArea, (Insets{8, 120, 0, 60}));
    // Stops the test here if no date was read, since the next line dereferences the optional.
    ASSERT_TRUE(c.today.has_value());
    EXPECT_EQ(Clock::Format(*c.today, "yyyy-MM-dd"), "2024-02-29");
}

TEST(CommandLine, DefaultsWithoutOptions) {
    // Starts non-empty to prove that a successful parse clears what an earlier one left behind.
    std::string error = "stale";
    const CommandLine c = CommandLine::Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(c.headless);
    // -1 stands for no frame count given.
    EXPECT_EQ(c.frames, -1);
    EXPECT_FALSE(c.seed.has_value());
    EXPECT_EQ(c.galleryPermission, GalleryPermission::Granted);
    EXPECT_EQ(c.galleryRequest, GalleryDialogAnswer::Grant);
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
    // Covers missing values, incomplete or trailing text, numbers out of range, unknown words and
    // a name without its dashes. 2025-02-29 is refused because 2025 is no leap year, whereas the
    // first test accepts 2024-02-29.
    const std::vector<std::vector<std::string>> bad = {
        {"--window"},
        {"--window", "720"},
        {"--window", "720x"},
        {"--window", "0x100"},
        {"--window", "7x7"},
        {"--window", "100x-5"},
        {"--seed", "-1"},
        {"--seed", "12a"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "-0.1"},
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "2"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--scene", ""},
        {"--safe-area", "0,120,0"},
        {"--safe-area", "0,120,0,60,5"},
        {"--safe-area", "0,-120,0,60"},
        {"--safe-area", "0,,0,60"},
        {"--safe-area", "0 120 0 60"},
        {"--today", "2025-02-29"},
        {"--today", "2025-6-15"},
        {"--today", "2025-13-01"},
        {"--today", "15.06.2025"},
        {"--today", "2025-06-15x"},
        {"--script"},
        {"--gallery-permission", "maybe"},
        {"--gallery-request", "ask"},
        {"--fullscreen"},
        {"headless"},
    };
    for (const auto& args : bad) {
        std::string error;
        CommandLine::Parse(args, error);
        // Names the failing case in the output; the size check is needed because some entries hold
        // a single argument.
        EXPECT_NE(error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}
}  // namespace
