/*
 * Turns the text of a play script into a list of ScriptCommand, or into one error with its line
 * number. Parse takes the source line by line, Words splits a line, and the first word picks a row
 * of Commands whose reader checks the arguments and fills in the command. Readers work on a shared
 * Line, which carries the arguments in and the command or the fault out. Nothing is executed here:
 * AppRun parses the whole script before it starts the backend, so a mistake on the last line stops
 * the run before its first frame.
 */
#include "app/PlayScript.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/TextNumber.h"

namespace {
// Splits a line into words; "double quotes" keep spaces (\" and \\ inside them), # outside starts a
// comment. Empty optional with _error set on an unterminated quote.
std::optional<std::vector<std::string>> Words(std::string_view _line, std::string& _error) {
    // A blank or comment-only line gives an empty list, which is a success and differs from the
    // empty optional of a fault.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < _line.size()) {
        const char c = _line[i];
        // Carriage returns count as spaces, so a script with Windows line ends reads the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only where a word would begin: in "tap a#b" the # belongs to the name, in "tap a
        // #b" it starts a comment.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < _line.size()) {
                char d = _line[i++];
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays in the word as typed.
                if (d == '\\' && i < _line.size() && (_line[i] == '"' || _line[i] == '\\'))
                    d = _line[i++];
                else if (d == '"') {
                    closed = true;
                    break;
                }
                word += d;
            }
            if (!closed) {
                _error = "unterminated quote";
                return std::nullopt;
            }
            // Refuses text glued to a closing quote, such as "Play"er, rather than splitting it
            // into two words or joining it into one.
            if (i < _line.size() && _line[i] != ' ' && _line[i] != '\t' && _line[i] != '\r') {
                _error = "a quoted word must end at a space";
                return std::nullopt;
            }
        } else {
            while (i < _line.size() && _line[i] != ' ' && _line[i] != '\t' && _line[i] != '\r')
                word += _line[i++];
        }
        // Reached for a quoted empty word too, so "" counts as an argument.
        words.push_back(std::move(word));
    }
    return words;
}

// One line being read: its arguments, the command it becomes and the fault if it does not.
struct Line {
    std::vector<std::string> args;
    const char* usage = "";
    ScriptCommand c;
    std::string error;

    // Returns false so that a reader can record the fault and leave in one statement.
    bool Fail(std::string _message) {
        error = std::move(_message);
        return false;
    }
    // Both bounds are inclusive. Readers call this before they touch args, since it is what
    // guarantees that the indexes they use exist.
    bool Want(size_t _min, size_t _max) {
        if (args.size() < _min || args.size() > _max) return Fail(std::string("usage: ") + usage);
        return true;
    }
    // Reads args[_from..] as numbers; seconds and coordinates are never negative.
    bool Numbers(size_t _from, size_t _count) {
        // The caller must already have checked that args reaches _from + _count. Values are
        // appended to c.numbers in the order written.
        for (size_t k = _from; k < _from + _count; ++k) {
            float v = 0;
            if (!ParseFloat(args[k], v)) return Fail("\"" + args[k] + "\" is not a number");
            if (v < 0) return Fail("\"" + args[k] + "\" is negative");
            c.numbers.push_back(v);
        }
        return true;
    }
};

using ReadLine = bool (*)(Line&);

// A command of _count numbers and nothing else.
template <ScriptOp Op, size_t Count>
bool Numbers(Line& _l) {
    _l.c.op = Op;
    // The count is checked first, which makes the indexes valid. "drag 10 20 30 40 0.5" leaves
    // those five values in numbers, in that order.
    return _l.Want(Count, Count) && _l.Numbers(0, Count);
}

template <ScriptOp Op>
bool OneName(Line& _l) {
    _l.c.op = Op;
    if (!_l.Want(1, 1)) return false;
    _l.c.text = _l.args[0];
    return true;
}

// On success numbers holds exactly one value, the timeout given or the default, so code that runs
// the command need not tell the two apart.
template <ScriptOp Op>
bool NameAndTimeout(Line& _l) {
    _l.c.op = Op;
    if (!_l.Want(1, 2)) return false;
    _l.c.text = _l.args[0];
    if (_l.args.size() == 1) {
        _l.c.numbers.push_back(PlayScript::DefaultTimeout);
        return true;
    }
    if (!_l.Numbers(1, 1)) return false;
    // Numbers lets zero through, as other commands accept it, so the stricter rule for timeouts is
    // applied here.
    if (_l.c.numbers[0] <= 0) return _l.Fail("the timeout must be above 0");
    return true;
}

// Two numbers are a point; any other single word is a name, even a number.
bool Tap(Line& _l) {
    // The parsed values are thrown away; this only decides the form, and Numbers reads them again
    // and reports a negative one. "tap 5" looks for a control named 5, and a name with spaces
    // needs quotes, or the count check in OneName fails.
    float tmp = 0;
    if (_l.args.size() == 2 && ParseFloat(_l.args[0], tmp) && ParseFloat(_l.args[1], tmp))
        return Numbers<ScriptOp::TapPoint, 2>(_l);
    return OneName<ScriptOp::TapName>(_l);
}

// press and release hold a finger down at a point or on a named control (a long press).
template <ScriptOp AtPoint, ScriptOp OnName>
bool Hold(Line& _l) {
    float tmp = 0;
    // The first word alone decides here, unlike in Tap: "press 5" is taken as an unfinished point
    // and answered with the usage text.
    const bool number = !_l.args.empty() && ParseFloat(_l.args[0], tmp);
    if (number || _l.args.size() != 1) return Numbers<AtPoint, 2>(_l);
    return OneName<OnName>(_l);
}

bool Swipe(Line& _l) {
    _l.c.op = ScriptOp::Swipe;
    if (!_l.Want(1, 1)) return false;
    static constexpr std::pair<std::string_view, ScriptSwipe> directions[] = {{"left", ScriptSwipe::Left},
                                                                              {"right", ScriptSwipe::Right},
                                                                              {"up", ScriptSwipe::Up},
                                                                              {"down", ScriptSwipe::Down}};
    // Each word maps to one direction and must match exactly, in lower case.
    for (const auto& [word, direction] : directions)
        if (_l.args[0] == word) {
            _l.c.direction = direction;
            return true;
        }
    return _l.Fail("swipe goes left, right, up or down, not \"" + _l.args[0] + "\"");
}

bool Key(Line& _l) {
    _l.c.op = ScriptOp::Key;
    if (!_l.Want(1, 1)) return false;
    if (_l.args[0] == "back")
        _l.c.key = ScriptKey::Back;
    else if (_l.args[0] == "return")
        _l.c.key = ScriptKey::Return;
    else
        return _l.Fail("key is back or return, not \"" + _l.args[0] + "\"");
    return true;
}

// Every word after the command, joined by single spaces.
bool Type(Line& _l) {
    _l.c.op = ScriptOp::Type;
    if (!_l.Want(1, 1000)) return false;
    // Spacing between words is lost: type a   b enters "a b". Quoting the text keeps its spaces,
    // and also a # that would otherwise start a comment.
    for (size_t k = 0; k < _l.args.size(); ++k) _l.c.text += (k ? " " : "") + _l.args[k];
    return true;
}

bool Frames(Line& _l) {
    if (!Numbers<ScriptOp::Frames, 1>(_l)) return false;
    // Numbers are stored as floats, so 2.5 gets this far and is refused here, while 2.0 and 0
    // pass.
    if (_l.c.numbers[0] != std::floor(_l.c.numbers[0])) return _l.Fail("frames wants a whole number");
    return true;
}

bool Quit(Line& _l) {
    _l.c.op = ScriptOp::Quit;
    return _l.Want(0, 0);
}

// What the phone does to the app: send it away, bring it back, warn of low memory.
bool App(Line& _l) {
    _l.c.op = ScriptOp::App;
    if (!_l.Want(1, 1)) return false;
    // The accepted words live in AppLifecycle::Parse, which also fills in appEvent; the message
    // below repeats them and has to follow any change there.
    if (!AppLifecycle::Parse(_l.args[0], _l.c.appEvent))
        return _l.Fail("app takes background, foreground or low-memory, not \"" + _l.args[0] + "\"");
    return true;
}

// One row ties a command word to its reader. The usage text is what the user sees when the number
// of arguments is wrong.
struct CommandRule {
    std::string_view name;
    const char* usage;
    ReadLine read;
};

// Every command a script may use. A new command is one row here (and its ScriptOp).
constexpr CommandRule Commands[] = {
    {"tap", "tap X Y | tap NAME", Tap},
    {"press", "press X Y | press NAME", Hold<ScriptOp::Press, ScriptOp::PressName>},
    {"release", "release X Y | release NAME", Hold<ScriptOp::Release, ScriptOp::ReleaseName>},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS", Numbers<ScriptOp::Drag, 5>},
    {"swipe", "swipe left|right|up|down", Swipe},
    {"key", "key back|return", Key},
    {"type", "type TEXT", Type},
    {"wait", "wait SECONDS", Numbers<ScriptOp::Wait, 1>},
    {"frames", "frames N", Frames},
    {"until-scene", "until-scene NAME [TIMEOUT]", NameAndTimeout<ScriptOp::UntilScene>},
    {"until-object", "until-object NAME [TIMEOUT]", NameAndTimeout<ScriptOp::UntilObject>},
    {"until-no-object", "until-no-object NAME [TIMEOUT]", NameAndTimeout<ScriptOp::UntilNoObject>},
    {"until-interactable", "until-interactable NAME [TIMEOUT]", NameAndTimeout<ScriptOp::UntilInteractable>},
    {"until-not-interactable", "until-not-interactable NAME [TIMEOUT]",
     NameAndTimeout<ScriptOp::UntilNotInteractable>},
    {"expect-object", "expect-object NAME", OneName<ScriptOp::ExpectObject>},
    {"expect-no-object", "expect-no-object NAME", OneName<ScriptOp::ExpectNoObject>},
    {"expect-interactable", "expect-interactable NAME", OneName<ScriptOp::ExpectInteractable>},
    {"expect-not-interactable", "expect-not-interactable NAME", OneName<ScriptOp::ExpectNotInteractable>},
    {"screenshot", "screenshot FILE", OneName<ScriptOp::Screenshot>},
    {"app", "app background|foreground|low-memory", App},
    {"quit", "quit", Quit},
};

const CommandRule* FindCommand(std::string_view _name) {
    for (const auto& rule : Commands)
        if (rule.name == _name) return &rule;
    return nullptr;
}

}  // namespace

// The result is all or nothing: the first fault clears the commands already read, so a caller
// cannot play half a script by mistake.
PlayScript PlayScript::Parse(std::string_view _source) {
    PlayScript script;
    int lineNo = 0;
    size_t pos = 0;
    auto fail = [&](std::string _message) {
        script.errorLine = lineNo;
        script.error = std::move(_message);
        script.commands.clear();
        return script;
    };
    // After the last line pos becomes one more than the size, which ends the loop. A source that
    // ends in a newline gives one further empty line, which holds no words and is skipped.
    while (pos <= _source.size()) {
        size_t end = _source.find('\n', pos);
        if (end == std::string_view::npos) end = _source.size();
        const std::string_view text = _source.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count as well, so the number matches what an editor shows,
        // starting from 1.
        ++lineNo;
        std::string error;
        auto words = Words(text, error);
        if (!words) return fail(error);
        if (words->empty()) continue;
        const std::string& name = words->front();
        const CommandRule* rule = FindCommand(name);
        if (!rule) return fail("unknown command \"" + name + "\"");
        Line line;
        // The command word is dropped, so readers find their first argument at index 0.
        line.args.assign(words->begin() + 1, words->end());
        line.usage = rule->usage;
        line.c.line = lineNo;
        // The readers above record their faults through Fail; the fallback text covers a new
        // reader that returns false without doing so.
        if (!rule->read(line)) return fail(line.error.empty() ? "malformed " + name : line.error);
        script.commands.push_back(std::move(line.c));
    }
    return script;
}
