#pragma once
// The file routine in its general form, for a record with no fields of its own. Nothing in the game
// uses it; it writes and reads the same XML form as the save records.
#include <memory>
#include <string>
#include <string_view>

class SaveXMLFile {
  public:
    // Writes this record to _filename in the data folder; throws SaveFileError.
    void Save(const std::string& _filename) const;
    // Nothing when the file does not exist; throws SaveFileError when it can't be read.
    static std::shared_ptr<SaveXMLFile> Load(const std::string& _filename);

    std::string ToXml() const;
    static std::shared_ptr<SaveXMLFile> FromXml(std::string_view _text, const std::string& _file);
};
