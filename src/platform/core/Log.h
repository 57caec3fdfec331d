#pragma once
// Developer log at three levels. Tests may install a sink to see the lines.
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view _message);
void Warning(std::string_view _message);
void Error(std::string_view _message);
void Write(LogLevel _level, std::string_view _message);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the output (standard error by default); returns the previous sink. Empty restores default.
Sink SetSink(Sink _sink);
// Lines below this level are not printed by the default sink (they still reach an installed sink).
void SetQuietBelow(LogLevel _level);
}  // namespace Log
