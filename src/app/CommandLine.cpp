/*
 * Turns the program's arguments into a CommandLine and builds the usage text, both from the one
 * table Options. Parse looks each argument up there: a switch sets its bool through a member
 * pointer, while an option with a value hands the next argument to its reader. Readers share one
 * convention, returning an empty string on success and otherwise the message for the user, and
 * that message ends the parse. The small helpers above the table hold the checks that several rows
 * share, so a row mostly names its range, its wording and its field.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/TextNumber.h"

namespace {
// Accepts the text only if from_chars consumes all of it, so "12x", "" and " 12" fail, as does a
// number too large for long long. Both bounds are inclusive, and _out keeps its old value on
// failure.
bool ParseInt(const std::string& _s, long long _min, long long _max, long long& _out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), v);
    if (ec != std::errc() || end != _s.data() + _s.size() || v < _min || v > _max) return false;
    _out = v;
    return true;
}

// Reads one option's value into the command line; an empty answer means it made sense.
using ReadValue = std::string (*)(CommandLine&, const std::string&);

// The range given must fit an int, because the parsed value is narrowed without a further check.
// On failure _out keeps its default.
std::string Whole(const std::string& _option, const std::string& _v, long long _min, long long _max,
                  const char* _wants, int& _out) {
    long long n = 0;
    if (!ParseInt(_v, _min, _max, n)) return _option + " wants " + _wants + ", not \"" + _v + "\"";
    _out = static_cast<int>(n);
    return {};
}

std::string NonEmpty(const std::string& _option, const std::string& _v, const char* _what,
                     std::string& _out) {
    _out = _v;
    return _v.empty() ? _option + " needs " + _what : std::string();
}

// The words are compared exactly, case included. Taking the array by reference lets N be deduced,
// so a table can grow without a count to update.
template <class T, size_t N>
std::string OneOf(const std::string& _option, const std::string& _v,
                  const std::pair<const char*, T> (&_words)[N], const char* _wants, T& _out) {
    for (const auto& [word, value] : _words)
        if (_v == word) {
            _out = value;
            return {};
        }
    return _option + " wants " + _wants + ", not \"" + _v + "\"";
}

// Splits at the first x or X: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a whole number. Width and height are stored only once both have passed.
std::string Window(CommandLine& _c, const std::string& _v) {
    const size_t x = _v.find_first_of("xX");
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(_v.substr(0, x), 16, 16384, w) ||
        !ParseInt(_v.substr(x + 1), 16, 16384, h))
        return "--window wants WIDTHxHEIGHT (16 to 16384 pixels each), not \"" + _v + "\"";
    _c.width = static_cast<int>(w);
    _c.height = static_cast<int>(h);
    return {};
}

// Parses by itself rather than through ParseInt, since a seed may use the full unsigned 64-bit
// range, beyond what long long holds. A minus sign is refused. The field is optional, so a seed of
// 0 still counts as given.
std::string Seed(CommandLine& _c, const std::string& _v) {
    uint64_t s = 0;
    auto [end, ec] = std::from_chars(_v.data(), _v.data() + _v.size(), s);
    if (ec != std::errc() || end != _v.data() + _v.size())
        return "--seed wants a whole number, not \"" + _v + "\"";
    _c.seed = s;
    return {};
}

// Zero is refused because a fixedDt of 0 means that no step was chosen, and AppRun then picks one
// itself.
std::string FixedStep(CommandLine& _c, const std::string& _v) {
    if (!ParseFloat(_v, _c.fixedDt) || _c.fixedDt <= 0 || _c.fixedDt > 1)
        return "--fixed-dt wants seconds above 0 and at most 1, not \"" + _v + "\"";
    return {};
}

std::string Today(CommandLine& _c, const std::string& _v) {
    long long y = 0, m = 0, d = 0;
    // The order of these tests matters: the length check makes the indexing and substr calls
    // valid, and year and month must be parsed before DaysInMonth can bound the day. So
    // "2023-04-31" fails, as April has 30 days, and "2023-4-30" fails on its length.
    if (_v.size() != 10 || _v[4] != '-' || _v[7] != '-' || !ParseInt(_v.substr(0, 4), 1, 9999, y) ||
        !ParseInt(_v.substr(5, 2), 1, 12, m) ||
        !ParseInt(_v.substr(8, 2), 1, Clock::DaysInMonth(static_cast<int>(y), static_cast<int>(m)), d))
        return "--today wants a date as YYYY-MM-DD, not \"" + _v + "\"";
    DateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    _c.today = t;
    return {};
}

// Reads four numbers in a loop, the first three ending at a comma and the last at the end of the
// text. For "0,40,0,20" from moves through 0, 2, 5 and 7 and ends at 10, one past the length of 9.
std::string SafeArea(CommandLine& _c, const std::string& _v) {
    long long edge[4] = {0, 0, 0, 0};
    size_t from = 0;
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) {
        const size_t comma = k < 3 ? _v.find(',', from) : _v.size();
        // With too few values find returns npos and ok turns false before substr is used. With too
        // many, the fourth piece holds a comma, such as "4,5", and ParseInt refuses it.
        ok = comma != std::string::npos && ParseInt(_v.substr(from, comma - from), 0, 16384, edge[k]);
        from = comma + 1;
    }
    if (!ok || from != _v.size() + 1)
        return "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 16384 each), not \"" + _v + "\"";
    _c.safeArea = {static_cast<float>(edge[0]), static_cast<float>(edge[1]), static_cast<float>(edge[2]),
                   static_cast<float>(edge[3])};
    return {};
}

// These words also appear in the usage column and in the error text of the --gallery-permission
// row, so a change here needs the same change there.
constexpr std::pair<const char*, GalleryPermission> Permissions[] = {{"denied", GalleryPermission::Denied},
                                                                     {"ask", GalleryPermission::Ask},
                                                                     {"granted", GalleryPermission::Granted}};
constexpr std::pair<const char*, GalleryDialogAnswer> Answers[] = {{"denied", GalleryDialogAnswer::Deny},
                                                                   {"granted", GalleryDialogAnswer::Grant},
                                                                   {"dismiss", GalleryDialogAnswer::Dismiss}};

// A row has either flag or read set, never both and never neither: Parse tests flag first and
// otherwise calls read without a null check.
struct OptionRule {
    std::string_view name;
    const char* value;  // what follows it in the usage; none: a switch
    // Null leaves the option out of the usage altogether; an empty string lists it with its value
    // but without a description.
    const char* help;
    bool CommandLine::*flag;  // a switch turns this on
    ReadValue read;           // an option with a value reads it so
};

// Every option. A new option is one row here (and its field in CommandLine).
const OptionRule Options[] = {
    {"--headless", nullptr, "draw off-screen with the software renderer", &CommandLine::headless, nullptr},
    {"--window", "WxH", "window or off-screen size in pixels", nullptr, Window},
    {"--scene", "NAME", "start in this scene", nullptr,
     [](CommandLine& _c, const std::string& _v) { return NonEmpty("--scene", _v, "a name", _c.scene); }},
    {"--script", "FILE", "play a script of touches, keys, waits and checks", nullptr,
     [](CommandLine& _c, const std::string& _v) { return NonEmpty("--script", _v, "a file", _c.script); }},
    {"--seed", "N", "seed of the random source", nullptr, Seed},
    // Whether the content has that level is known once its catalog is read.
    {"--level", "N", "the level (job) an editing scene starts with, from 0", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         return Whole("--level", _v, 0, 1000, "a level number from 0", _c.level);
     }},
    {"--fixed-dt", "S", "fixed frame step in seconds", nullptr, FixedStep},
    {"--data-dir", "DIR", "folder of the saved data", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         return NonEmpty("--data-dir", _v, "a folder", _c.dataDir);
     }},
    {"--frames", "N", "stop after N frames", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         // With 0 the run stops before its first frame. The default of -1, which means no limit,
         // cannot be typed because the minimum is 0.
         return Whole("--frames", _v, 0, 100000000, "a count", _c.frames);
     }},
    {"--gallery-permission", "denied|ask|granted", "", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         return OneOf("--gallery-permission", _v, Permissions, "denied, ask or granted",
                      _c.galleryPermission);
     }},
    {"--gallery-request", "denied|granted|dismiss", "answer to the permission dialog", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         return OneOf("--gallery-request", _v, Answers, "denied, granted or dismiss", _c.galleryRequest);
     }},
    {"--screenshot", "FILE", "write a PNG of the last frame", nullptr,
     [](CommandLine& _c, const std::string& _v) {
         return NonEmpty("--screenshot", _v, "a file", _c.screenshot);
     }},
    {"--today", "YYYY-MM-DD", "take this date as today", nullptr, Today},
    {"--safe-area", "L,T,R,B", "screen edges in pixels that cut-outs cover (default 0,0,0,0)", nullptr,
     SafeArea},
    {"--tolerant", nullptr, "a script's tap of a control that is not there is skipped",
     &CommandLine::tolerant, nullptr},
    {"--draw-every-frame", nullptr,
     "draw every frame, even one that shows nothing new (headless: not only\nthose something reads)",
     &CommandLine::drawEveryFrame, nullptr},
    {"--help", nullptr, nullptr, &CommandLine::help, nullptr},
    {"-h", nullptr, nullptr, &CommandLine::help, nullptr},
};

// Matches the whole argument, so "--seed=5" is unknown; the value has to be a separate argument.
// The result points into the static table and is null for an unknown name.
const OptionRule* FindOption(std::string_view _name) {
    for (const auto& rule : Options)
        if (rule.name == _name) return &rule;
    return nullptr;
}

std::string MakeUsage() {
    std::string out = "usage: dressup [options]\n";
    for (const auto& rule : Options) {
        if (!rule.help) continue;  // --help and -h go without saying
        std::string line = "  " + std::string(rule.name);
        if (rule.value) line += std::string(" ") + rule.value;
        constexpr size_t HelpColumn = 29;
        if (*rule.help) {
            // Pads to the help column, or by three spaces when the option already reaches it. "
            // --headless" is 12 characters long and gets 17 spaces; the --gallery-request row is
            // 42 long and gets 3.
            line += std::string(line.size() < HelpColumn ? HelpColumn - line.size() : 3, ' ');
            // A help text of two lines goes on under the first.
            for (const char* h = rule.help; *h; ++h)
                line += *h == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, *h);
        }
        out += line + "\n";
    }
    return out;
}
}  // namespace

const char* CommandLine::Usage() {
    // Built on the first call and kept until the program exits, so the returned pointer stays
    // valid for callers that hold on to it.
    static const std::string usage = MakeUsage();
    return usage.c_str();
}

// Stops at the first error and returns the fields read up to then, so the caller must look at
// _error before using the result. A value option given twice keeps the later value. Stepping i
// past a value keeps it from being looked up as an option, so "--scene --headless" asks for a
// scene called "--headless".
CommandLine CommandLine::Parse(const std::vector<std::string>& _args, std::string& _error) {
    CommandLine c;
    _error.clear();
    for (size_t i = 0; i < _args.size() && _error.empty(); ++i) {
        const OptionRule* rule = FindOption(_args[i]);
        if (!rule)
            _error = "unknown option \"" + _args[i] + "\"";
        else if (rule->flag)
            c.*(rule->flag) = true;
        else if (i + 1 >= _args.size())
            _error = _args[i] + " needs a value";
        else
            _error = rule->read(c, _args[++i]);
    }
    return c;
}
