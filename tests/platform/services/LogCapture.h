#pragma once
// Collects the log lines written while it lives.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Log.h"

class LogCapture {
  public:
    LogCapture() {
        previous = Log::SetSink([this](LogLevel _level, std::string_view _line) {
            lines.push_back({_level, std::string(_line)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    // The first line at _level holding every one of _parts, or an empty string.
    std::string Find(LogLevel _level, std::initializer_list<std::string> _parts) const {
        for (const auto& line : lines) {
            if (line.level != _level) continue;
            bool all = true;
            for (const auto& part : _parts) all = all && line.text.find(part) != std::string::npos;
            if (all) return line.text;
        }
        return {};
    }

  private:
    Log::Sink previous;
};
