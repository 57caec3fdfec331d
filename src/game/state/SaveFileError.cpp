/*
 * Builds the message of a save file error, with the position in it only when a line is known.
 */
#include "game/state/SaveFileError.h"

namespace {
std::string Describe(const std::string& _file, int _line, int _column, const std::string& _reason) {
    if (_line <= 0) return _file + ": " + _reason;
    return _file + ":" + std::to_string(_line) + ":" + std::to_string(_column) + ": " + _reason;
}
}  // namespace

// The base is built before the members, so Describe reads the strings before they are moved.
SaveFileError::SaveFileError(std::string _file, int _line, int _column, std::string _reason, Kind _kind)
    : std::runtime_error(Describe(_file, _line, _column, _reason)),
      file(std::move(_file)),
      line(_line),
      column(_column),
      reason(std::move(_reason)),
      kind(_kind) {}
