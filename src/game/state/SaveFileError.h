#pragma once
// Why a save file could not be read or written, with the place in the file when there is one.
#include <stdexcept>
#include <string>

class SaveFileError : public std::runtime_error {
  public:
    enum class Kind {
        Damaged,     // read whole, and it does not parse: safe to set aside
        Unreadable,  // could not be read (I/O error, too large, not a file): keep it as it is
        NotWritten,  // a save that failed or was refused; the file on disk is unchanged
    };

    // _line and _column count from 1; 0 when the error is not tied to a place in the file.
    SaveFileError(std::string _file, int _line, int _column, std::string _reason, Kind _kind = Kind::Damaged);

    const std::string& File() const { return file; }
    int Line() const { return line; }
    int Column() const { return column; }
    const std::string& Reason() const { return reason; }
    Kind What() const { return kind; }

  private:
    std::string file;
    int line = 0;
    int column = 0;
    std::string reason;
    Kind kind = Kind::Damaged;
};
