/*
 * Keeps int and float settings in one process-wide map, filled from a JSON file on first use and
 * written back on request. Getters and setters reach the map through Loaded(), which runs the
 * size, nesting and parse steps once and then notes the text that the file stands for. A file that
 * is not a JSON object is moved aside and defaults apply. One that is unreadable or nested too
 * deep stays where it is and blocks Save until Reset lets a new load succeed.
 */
#include "platform/services/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

namespace {
using Value = std::variant<int, float>;

struct Store {
    // Set before the load is tried, so a failed load is not repeated on every access; only Reset
    // clears it.
    bool loaded = false;
    // The file is there but could not be read: it is not written over until a load reads it.
    std::string unreadable;
    // The kind held decides which getter sees the value: an int under a key makes GetFloat return
    // its default.
    std::map<std::string, Value> values;
    // The values as the file holds them (the text Save would write for them), so a save that would
    // change nothing does not write: the game saves at every exit and every trip to the background.
    std::string onDisk;
};

Store& Current() {
    static Store store;
    return store;
}

// Leaves unreadable empty even when the move fails, so a later Save is free to write a new file at
// this path.
void SetAside(const std::string& _path, const std::string& _reason) {
    std::string aside;
    Files::Result moved = Files::MoveAside(_path, "damaged", aside);
    if (moved)
        Log::Error("<<< Preferences >>> " + _path + " can't be read (" + _reason + "); kept it as " + aside +
                   " and using defaults");
    else
        Log::Error("<<< Preferences >>> " + _path + " can't be read (" + _reason +
                   ") and can't be set aside (" + moved.Error + "); using defaults");
}

// Deepest nesting of arrays and objects in the text (strings skipped), counted before any parsing.
size_t NestingOf(std::string_view _text) {
    // Brackets inside strings do not count: {"a":[1,"[["]} gives 2.
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : _text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The guard above keeps a stray closing bracket from wrapping the unsigned depth round
            // to a huge number.
            --depth;
        }
    }
    return deepest;
}

void KeepUnread(Store& _store, const std::string& _why) {
    _store.unreadable = _why;
    _store.values.clear();
    Log::Error("<<< Preferences >>> " + _why + "; left it as it is and using defaults");
}

void ParseInto(const std::string& _path, const std::string& _text, Store& _store);

void LoadFrom(const std::string& _path, Store& _store) {
    _store.unreadable.clear();
    // A missing file is no error: the map stays empty and saving stays allowed.
    if (!Files::Exists(_path)) return;
    std::string text;
    if (Files::Result read = Files::ReadAll(_path, text, PreferenceStore::MaxFileBytes); !read) {
        KeepUnread(_store, read.Error);
        return;
    }
    if (const size_t depth = NestingOf(text); depth > PreferenceStore::MaxNesting) {
        KeepUnread(_store, "Can't read " + _path + ": nested " + std::to_string(depth) +
                               " levels deep, at most " + std::to_string(PreferenceStore::MaxNesting));
        return;
    }
    try {
        ParseInto(_path, text, _store);
    } catch (const std::exception& _e) {
        // Out of memory, most likely: the file may be fine, so it is neither set aside nor written over.
        KeepUnread(_store, "Can't read " + _path + ": " + _e.what());
    }
}

void ParseInto(const std::string& _path, const std::string& _text, Store& _store) {
    auto& _values = _store.values;
    // With exceptions turned off, a syntax error comes back as a discarded value. That keeps it
    // apart from what LoadFrom catches: bad text is set aside, an exception leaves the file in
    // place.
    nlohmann::json document = nlohmann::json::parse(_text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetAside(_path, document.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            auto number = value.get<long long>();
            // 2147483648 is one above the range, so it falls through to the warning below while
            // the other keys still load.
            if (number >= INT32_MIN && number <= INT32_MAX) {
                _values[key] = static_cast<int>(number);
                continue;
            }
        } else if (value.is_number_float()) {
            double number = value.get<double>();
            // Checked as a double, because casting a value beyond float's range is undefined; 1e39
            // is skipped here.
            if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
                _values[key] = static_cast<float>(number);
                continue;
            }
        }
        // A skipped key is not in the map, so the next save that really writes drops it from the
        // file.
        Log::Warning("<<< Preferences >>> Skipping key \"" + key + "\" in " + _path +
                     ": not an integer or float");
    }
}

// The double whose shortest form is the float's shortest form, so 0.35f is written "0.35", not
// "0.3499999940395355"; as a JSON float it always shows a decimal point and reads back as a float.
double AsWrittenDouble(float _value) {
    char text[32] = {};
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminator; the byte held back here leaves room for the one strtod needs.
    auto written = std::to_chars(text, text + sizeof text - 1, _value);
    *written.ptr = '\0';
#else  // the browser build's library has no floating-point to_chars: the fewest digits that read back
    // Nine significant digits are enough to identify any float. For 0.35f one digit gives 0.3,
    // which reads back differently, and two give 0.35, which matches, so the loop stops there.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(_value));
        if (std::strtof(text, nullptr) == _value) break;
    }
#endif
    return std::strtod(text, nullptr);
}

std::string TextOf(const std::map<std::string, Value>& _values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value))
            document[key] = *number;
        else
            document[key] = AsWrittenDouble(std::get<float>(value));
    }
    // A key that is not valid UTF-8 would make dump throw; replace writes a substitute character
    // instead. Keys come out sorted, so equal maps give equal text, which the comparison in Save
    // relies on.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Store& Loaded() {
    Store& store = Current();
    if (!store.loaded) {
        store.loaded = true;
        const std::string path = DataFolder::File(PreferenceStore::DefaultFilename);
        LoadFrom(path, store);
        // Stays empty when there is no file or it was set aside. TextOf gives at least an empty
        // object, so the next Save then sees a difference and writes.
        if (store.unreadable.empty() && Files::Exists(path)) store.onDisk = TextOf(store.values);
    }
    return store;
}
}  // namespace

bool PreferenceStore::HasKey(const std::string& _key) {
    return Loaded().values.count(_key) > 0;
}

int PreferenceStore::GetInt(const std::string& _key, int _default) {
    const auto& values = Loaded().values;
    auto found = values.find(_key);
    if (found == values.end()) return _default;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : _default;
}

float PreferenceStore::GetFloat(const std::string& _key, float _default) {
    const auto& values = Loaded().values;
    auto found = values.find(_key);
    if (found == values.end()) return _default;
    const float* number = std::get_if<float>(&found->second);
    return number ? *number : _default;
}

void PreferenceStore::SetInt(const std::string& _key, int _value) {
    // Replaces the kind as well as the number: a key that held a float is an int afterwards.
    Loaded().values[_key] = _value;
}

void PreferenceStore::SetFloat(const std::string& _key, float _value) {
    if (!std::isfinite(_value)) {
        Log::Warning("<<< Preferences >>> Refusing a non-finite value for \"" + _key + "\"");
        return;
    }
    Loaded().values[_key] = _value;
}

bool PreferenceStore::Save() {
    if (const std::string& unreadable = Loaded().unreadable; !unreadable.empty()) {
        Log::Error("<<< Preferences >>> Can't save over a file that could not be read (" + unreadable +
                   "); left it as it is");
        return false;
    }
    Store& store = Loaded();
    std::string text = TextOf(store.values);
    const std::string path = DataFolder::File(DefaultFilename);
    // The existence check matters when the file was deleted since the load: the text is unchanged,
    // yet it has to be written again.
    if (text == store.onDisk && Files::Exists(path)) return true;
    Files::Result written = Files::WriteAtomic(path, text);
    if (!written) {
        Log::Error("<<< Preferences >>> Can't save " + path + ": " + written.Error);
        return false;
    }
    // A write that succeeded can still carry a message; it is logged and the save counts as done.
    if (!written.Error.empty()) Log::Warning("<<< Preferences >>> " + written.Error);
    // Updated only after a successful write, so a failed save is tried again next time.
    store.onDisk = std::move(text);
    return true;
}

// Uses Current(), since Loaded() could read the file just to forget it. Changes not yet saved are
// lost.
void PreferenceStore::Reset() {
    Current().loaded = false;
    Current().unreadable.clear();
    Current().values.clear();
    Current().onDisk.clear();
}
