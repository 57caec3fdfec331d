#pragma once
// A save file parsed for reading, which knows where each node sat in the file so that every error
// names the file, line and column.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// Pieces shared with the streaming reader of the character list.
namespace SaveXmlText {
// Line and column (from 1, in characters) of a byte offset; the byte order mark is not a column.
void Place(std::string_view _text, size_t _offset, int& _line, int& _column);
// The character a numeric reference names ("#65" or "#x41": between '&' and ';'), 0x110000 for any past
// the last; false when it is not one.
bool NumericReference(std::string_view _name, uint32_t& _code);
// Whether a document may hold the character (not NUL, not a surrogate, not past U+10FFFF).
bool XmlCanHold(uint32_t _code);
// An optionally signed decimal integer with optional surrounding whitespace; false with _reason set
// otherwise.
bool ParseInt(std::string_view _text, int32_t& _value, std::string& _reason);
}  // namespace SaveXmlText

class SaveXmlDocument {
  public:
    // Parses _text, which must outlive the document; throws SaveFileError unless it is well-formed XML
    // with exactly one root element. _file is only used in messages.
    SaveXmlDocument(std::string_view _text, std::string _file);
    SaveXmlDocument(const SaveXmlDocument&) = delete;
    SaveXmlDocument& operator=(const SaveXmlDocument&) = delete;

    // Reads a whole file; throws SaveFileError when it can't.
    static std::string ReadFile(const std::string& _path);

    pugi::xml_node Root() const { return root; }
    // The root element, or a SaveFileError when its name is not _name.
    pugi::xml_node ExpectRoot(std::string_view _name) const;

    // Values in the forms the files use; surrounding whitespace is allowed, anything else is an error.
    bool Bool(pugi::xml_node _element) const;
    int32_t Int(pugi::xml_node _element) const;

    [[noreturn]] void Fail(const char* _at, const std::string& _reason) const;

  private:
    void RefuseUnholdableReferences() const;
    void RefuseRepeatedAttributes() const;
    std::string_view TextOf(pugi::xml_node _element, std::string& _scratch) const;

    std::string_view original;  // the text as given, for line and column
    std::string buffer;         // parsed in place, so names and values point into it
    std::string file;
    pugi::xml_document document;
    pugi::xml_node root;
};
