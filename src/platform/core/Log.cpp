/*
 * Passes each message to the installed sink or, when there is none, prints it to standard error if
 * its level reaches the threshold. The sink and the threshold live in function-local statics, so
 * they are set up on first use, even when something logs during static initialisation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& QuietBelow() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel _level) {
    switch (_level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel _level, std::string_view _message) {
    if (auto& sink = CurrentSink()) {
        sink(_level, _message);
        return;
    }
    if (_level < QuietBelow()) return;
    // The length goes in through %.*s because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(_level), static_cast<int>(_message.size()),
                 _message.data());
}
void Info(std::string_view _message) {
    Write(LogLevel::Info, _message);
}
void Warning(std::string_view _message) {
    Write(LogLevel::Warning, _message);
}
void Error(std::string_view _message) {
    Write(LogLevel::Error, _message);
}
Sink SetSink(Sink _sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(_sink);
    return old;
}
void SetQuietBelow(LogLevel _level) {
    QuietBelow() = _level;
}
}  // namespace Log
