#include "app/PlayScript.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/TextNumber.h"

namespace {
// Splits a line into words; "double quotes" keep spaces (\" and \\ inside them), # outside starts a
// comment. Empty optional with _error set on an unterminated quote.
std::optional<std::vector<std::string>> Words(std::string_view _line, std::string& _error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < _line.size()) {
        const char c = _line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < _line.size()) {
                char d = _line[i++];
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
            if (i < _line.size() && _line[i] != ' ' && _line[i] != '\t' && _line[i] != '\r') {
                _error = "a quoted word must end at a space";
                return std::nullopt;
            }
        } else {
            while (i < _line.size() && _line[i] != ' ' && _line[i] != '\t' && _line[i] != '\r')
                word += _line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

PlayScript PlayScript::Parse(std::string_view _source) {
    PlayScript script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= _source.size()) {
        size_t end = _source.find('\n', pos);
        if (end == std::string_view::npos) end = _source.size();
        const std::string_view line = _source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string error;
        auto fail = [&](std::string _message) {
            script.errorLine = lineNo;
            script.error = std::move(_message);
            script.commands.clear();
            return script;
        };
        auto words = Words(line, error);
        if (!words) return fail(error);
        if (words->empty()) continue;
        const std::string cmd = words->front();
        std::vector<std::string> args(words->begin() + 1, words->end());
        ScriptCommand c;
        c.line = lineNo;
        // Reads args[_from..] as numbers; seconds and coordinates are never negative.
        auto numbers = [&](size_t _from, size_t _count) {
            for (size_t k = _from; k < _from + _count; ++k) {
                float v = 0;
                if (!ParseFloat(args[k], v)) {
                    error = "\"" + args[k] + "\" is not a number";
                    return false;
                }
                if (v < 0) {
                    error = "\"" + args[k] + "\" is negative";
                    return false;
                }
                c.numbers.push_back(v);
            }
            return true;
        };
        auto want = [&](size_t _min, size_t _max, const char* _usage) {
            if (args.size() < _min || args.size() > _max) {
                error = std::string("usage: ") + _usage;
                return false;
            }
            return true;
        };
        auto nameAndTimeout = [&](ScriptOp _op, const char* _usage) {
            c.op = _op;
            if (!want(1, 2, _usage)) return false;
            c.text = args[0];
            if (args.size() == 2) {
                if (!numbers(1, 1)) return false;
                if (c.numbers[0] <= 0) {
                    error = "the timeout must be above 0";
                    return false;
                }
            } else {
                c.numbers.push_back(DefaultTimeout);
            }
            return true;
        };
        auto oneName = [&](ScriptOp _op, const char* _usage) {
            c.op = _op;
            if (!want(1, 1, _usage)) return false;
            c.text = args[0];
            return true;
        };
        bool ok = false;
        float tmp = 0;
        if (cmd == "tap") {
            if (args.size() == 2 && ParseFloat(args[0], tmp) && ParseFloat(args[1], tmp)) {
                c.op = ScriptOp::TapPoint;
                ok = numbers(0, 2);
            } else {
                ok = oneName(ScriptOp::TapName, "tap X Y | tap NAME");
            }
        } else if (cmd == "press" || cmd == "release") {
            c.op = cmd == "press" ? ScriptOp::Press : ScriptOp::Release;
            ok = want(2, 2, cmd == "press" ? "press X Y" : "release X Y") && numbers(0, 2);
        } else if (cmd == "drag") {
            c.op = ScriptOp::Drag;
            ok = want(5, 5, "drag X1 Y1 X2 Y2 SECONDS") && numbers(0, 5);
        } else if (cmd == "swipe") {
            c.op = ScriptOp::Swipe;
            ok = want(1, 1, "swipe left|right|up|down");
            if (ok) {
                const std::string& d = args[0];
                if (d == "left")
                    c.direction = ScriptSwipe::Left;
                else if (d == "right")
                    c.direction = ScriptSwipe::Right;
                else if (d == "up")
                    c.direction = ScriptSwipe::Up;
                else if (d == "down")
                    c.direction = ScriptSwipe::Down;
                else
                    ok = false, error = "swipe goes left, right, up or down, not \"" + d + "\"";
            }
        } else if (cmd == "key") {
            c.op = ScriptOp::Key;
            ok = want(1, 1, "key back|return");
            if (ok) {
                if (args[0] == "back")
                    c.key = ScriptKey::Back;
                else if (args[0] == "return")
                    c.key = ScriptKey::Return;
                else
                    ok = false, error = "key is back or return, not \"" + args[0] + "\"";
            }
        } else if (cmd == "type") {
            c.op = ScriptOp::Type;
            ok = want(1, 1000, "type TEXT");
            for (size_t k = 0; ok && k < args.size(); ++k) c.text += (k ? " " : "") + args[k];
        } else if (cmd == "wait") {
            c.op = ScriptOp::Wait;
            ok = want(1, 1, "wait SECONDS") && numbers(0, 1);
        } else if (cmd == "frames") {
            c.op = ScriptOp::Frames;
            ok = want(1, 1, "frames N") && numbers(0, 1);
            if (ok && c.numbers[0] != std::floor(c.numbers[0]))
                ok = false, error = "frames wants a whole number";
        } else if (cmd == "until-scene") {
            ok = nameAndTimeout(ScriptOp::UntilScene, "until-scene NAME [TIMEOUT]");
        } else if (cmd == "until-object") {
            ok = nameAndTimeout(ScriptOp::UntilObject, "until-object NAME [TIMEOUT]");
        } else if (cmd == "expect-object") {
            ok = oneName(ScriptOp::ExpectObject, "expect-object NAME");
        } else if (cmd == "expect-no-object") {
            ok = oneName(ScriptOp::ExpectNoObject, "expect-no-object NAME");
        } else if (cmd == "expect-interactable") {
            ok = oneName(ScriptOp::ExpectInteractable, "expect-interactable NAME");
        } else if (cmd == "expect-not-interactable") {
            ok = oneName(ScriptOp::ExpectNotInteractable, "expect-not-interactable NAME");
        } else if (cmd == "screenshot") {
            ok = oneName(ScriptOp::Screenshot, "screenshot FILE");
        } else if (cmd == "quit") {
            c.op = ScriptOp::Quit;
            ok = want(0, 0, "quit");
        } else {
            error = "unknown command \"" + cmd + "\"";
        }
        if (!ok) return fail(error.empty() ? "malformed " + cmd : error);
        script.commands.push_back(std::move(c));
    }
    return script;
}
