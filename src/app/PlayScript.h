#pragma once
// Play scripts: one command a line, '#' starts a comment, coordinates are screen pixels from the
// top-left corner. Parsing checks everything it can so a bad script fails before the game starts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AppLifecycle.h"

enum class ScriptOp {
    TapPoint,
    TapName,
    Press,
    Release,
    PressName,
    ReleaseName,
    Drag,
    Swipe,
    Key,
    Type,
    Wait,
    Frames,
    UntilScene,
    UntilObject,
    UntilNoObject,
    UntilInteractable,
    UntilNotInteractable,
    ExpectObject,
    ExpectNoObject,
    ExpectInteractable,
    ExpectNotInteractable,
    Screenshot,
    App,
    Quit
};

enum class ScriptSwipe { Left, Right, Up, Down };
enum class ScriptKey { Back, Return };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;
    std::string text;            // names, typed text, file
    std::vector<float> numbers;  // coordinates, seconds, counts, timeout
    ScriptSwipe direction = ScriptSwipe::Left;
    ScriptKey key = ScriptKey::Back;
    AppEvent appEvent = AppEvent::Background;
};

struct PlayScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0: no error
    std::string error;
    bool Ok() const { return errorLine == 0; }

    static constexpr float DefaultTimeout = 10.f;
    static PlayScript Parse(std::string_view _source);
};
