#pragma once
// Reads characters.xml straight into the records in one pass, without building a document tree: a list
// of thousands of characters then takes little more memory than the records themselves. It checks that
// the file is well-formed XML as it goes and throws SaveFileError (Damaged) with line and column when it
// is not, or when a value does not fit its field.
#include <memory>
#include <string>
#include <string_view>

class SaveCharacters;

namespace CharacterListReader {
// _file is only used in messages.
std::shared_ptr<SaveCharacters> Read(std::string_view _text, const std::string& _file);
// The name of the root element, read from the start of the file; throws when there is none.
std::string RootName(std::string_view _text, const std::string& _file);
}  // namespace CharacterListReader
