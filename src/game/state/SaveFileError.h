#pragma once
// Why a save file could not be read or written, with the place in the file when there is one.
#include <stdexcept>
#include <string>

class SaveFileError : public std::runtime_error {
  public:
    // _line and _column count from 1; 0 when the error is not tied to a place in the file.
    SaveFileError(std::string _file, int _line, int _column, std::string _reason);

    const std::string& File() const { return file; }
    int Line() const { return line; }
    int Column() const { return column; }
    const std::string& Reason() const { return reason; }

  private:
    std::string file;
    int line = 0;
    int column = 0;
    std::string reason;
};
