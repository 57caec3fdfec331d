/*
 * Checks PlayScript::Parse on its own, without playing anything. One test feeds it faulty scripts
 * and compares the line number and the exact message, another reads a long script and compares the
 * commands field by field, and the last covers the app events.
 */
#include <gtest/gtest.h>

#include "app/PlayScript.h"

namespace {
// One faulty script with the line and message it must give.
struct BadScript {
    const char* source;
    int line;
    const char* error;
};

TEST(PlayScript, MalformedLinesNameTheLineAndTheFault) {
    const BadScript cases[] = {
        {"jump 3", 1, "unknown command \"jump\""},
        {"# fine\n\ntap", 3, "usage: tap X Y | tap NAME"},
        {"tap 1 2 3", 1, "usage: tap X Y | tap NAME"},
        {"press 10 x", 1, "\"x\" is not a number"},
        {"release 10", 1, "usage: release X Y | release NAME"},
        {"drag 0 0 10 10", 1, "usage: drag X1 Y1 X2 Y2 SECONDS"},
        {"drag 0 0 10 10 -1", 1, "\"-1\" is negative"},
        {"swipe sideways", 1, "swipe goes left, right, up or down, not \"sideways\""},
        {"key home", 1, "key is back or return, not \"home\""},
        {"type", 1, "usage: type TEXT"},
        {"wait", 1, "usage: wait SECONDS"},
        {"wait soon", 1, "\"soon\" is not a number"},
        {"wait inf", 1, "\"inf\" is not a number"},
        {"frames 2.5", 1, "frames wants a whole number"},
        {"until-scene", 1, "usage: until-scene NAME [TIMEOUT]"},
        {"until-object Foo 0", 1, "the timeout must be above 0"},
        {"until-object Foo 1 2", 1, "usage: until-object NAME [TIMEOUT]"},
        {"expect-object", 1, "usage: expect-object NAME"},
        {"expect-interactable a b", 1, "usage: expect-interactable NAME"},
        {"screenshot", 1, "usage: screenshot FILE"},
        {"quit now", 1, "usage: quit"},
        {"app", 1, "usage: app background|foreground|low-memory"},
        {"app sleep", 1, "app takes background, foreground or low-memory, not \"sleep\""},
        {"wait 1\ntap \"Open", 2, "unterminated quote"},
        {"tap \"A\"B", 1, "a quoted word must end at a space"},
    };
    for (const auto& c : cases) {
        const PlayScript s = PlayScript::Parse(c.source);
        EXPECT_FALSE(s.Ok()) << c.source;
        EXPECT_EQ(s.errorLine, c.line) << c.source;
        EXPECT_EQ(s.error, c.error) << c.source;
        // A fault discards the whole script, even good lines before it, such as the "wait 1" ahead
        // of the unterminated quote.
        EXPECT_TRUE(s.commands.empty()) << c.source;
    }
}

TEST(PlayScript, ReadsEveryCommandWithItsLine) {
    // The header ends in \r\n, so both kinds of line ending are read. Its escapes are doubled for
    // C++: the script itself holds "Start \"Now\"" in quotes.
    const PlayScript s = PlayScript::Parse(
        "# header\r\n"
        "tap 10 20  # a point\n"
        "tap \"Start \\\"Now\\\"\"\n"
        "tap 7\n"
        "drag 1 2 3 4 0.5\n"
        "swipe up\n"
        "key return\n"
        "type Hello   big world\n"
        "until-scene \"Level Select\"\n"
        "until-object Panel 2.5\n"
        "frames 3\n"
        "screenshot a#b.png\n"
        "quit\n"
        "press \"Bluza\"\n"
        "release 5 6");
    ASSERT_TRUE(s.Ok()) << s.errorLine << ": " << s.error;
    // Fifteen lines give fourteen commands, as the header makes none. Stops here on a mismatch,
    // because the checks below index up to 13.
    ASSERT_EQ(s.commands.size(), 14u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, ScriptOp::TapPoint);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(c[1].op, ScriptOp::TapName);
    EXPECT_EQ(c[1].text, "Start \"Now\"");
    EXPECT_EQ(c[2].op, ScriptOp::TapName);  // one word is a name, even a number
    EXPECT_EQ(c[2].text, "7");
    EXPECT_EQ(c[3].numbers, (std::vector<float>{1, 2, 3, 4, 0.5f}));
    EXPECT_EQ(c[4].direction, ScriptSwipe::Up);
    EXPECT_EQ(c[5].key, ScriptKey::Return);
    // The run of three spaces comes out as one, since the words are joined again with single
    // spaces.
    EXPECT_EQ(c[6].text, "Hello big world");
    EXPECT_EQ(c[7].text, "Level Select");
    // No timeout was written, so the parser fills in the default; the next command gives its own.
    EXPECT_EQ(c[7].numbers, (std::vector<float>{PlayScript::DefaultTimeout}));
    EXPECT_EQ(c[8].numbers, (std::vector<float>{2.5f}));
    EXPECT_EQ(c[10].text, "a#b.png");  // '#' inside a word is part of it
    // quit doesn't end the parsing: the two commands after it are still read.
    EXPECT_EQ(c[11].op, ScriptOp::Quit);
    EXPECT_EQ(c[11].line, 13);
    EXPECT_EQ(c[12].op, ScriptOp::PressName);  // a long press on a control
    EXPECT_EQ(c[12].text, "Bluza");
    EXPECT_EQ(c[13].op, ScriptOp::Release);
    EXPECT_EQ(c[13].numbers, (std::vector<float>{5, 6}));
}
TEST(PlayScript, ReadsWhatThePhoneDoesToTheApp) {
    const PlayScript s = PlayScript::Parse("app background\napp foreground\napp low-memory");
    ASSERT_TRUE(s.Ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 3u);
    // All three share one op and differ only in appEvent.
    for (const auto& c : s.commands) EXPECT_EQ(c.op, ScriptOp::App);
    EXPECT_EQ(s.commands[0].appEvent, AppEvent::Background);
    EXPECT_EQ(s.commands[1].appEvent, AppEvent::Foreground);
    EXPECT_EQ(s.commands[2].appEvent, AppEvent::LowMemory);
}
}  // namespace
