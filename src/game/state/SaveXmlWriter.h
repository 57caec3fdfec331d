#pragma once
// Pieces of the save files' XML form, shared by the records that write themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace SaveXmlWriter {
// Byte order mark, declaration line and the root's start tag with its two namespace declarations,
// left open so the caller ends it with ">" or " />".
void BeginDocument(std::string& _out, std::string_view _root);
void AppendInt(std::string& _out, int32_t _value);
void AppendBool(std::string& _out, bool _value);
// Large records are written straight into a buffer sized beforehand; these put one piece at _at and
// return the end of what they wrote.
inline char* Put(char* _at, std::string_view _text) {
    std::memcpy(_at, _text.data(), _text.size());
    return _at + _text.size();
}
char* PutInt(char* _at, int32_t _value);
constexpr size_t IntSizeBound = 11;
// A value escaped so any string reads back unchanged: markup characters as entities; tab, line feed and
// carriage return as character references (a reader would turn them into spaces otherwise); characters
// XML 1.0 cannot hold, and broken UTF-8, as U+FFFD.
char* PutEscapedAttributeValue(char* _at, std::string_view _value);
constexpr size_t EscapedSizeBound(size_t _bytes) {
    return _bytes * 6;
}  // "&quot;" is the longest form
// Exactly what PutEscapedAttributeValue and PutInt write.
size_t EscapedAttributeSize(std::string_view _value);
size_t IntSize(int32_t _value);
// Replaces the file atomically; throws SaveFileError (with no line) when that fails.
void WriteFile(const std::string& _path, std::string_view _xml, bool _sync = true);
}  // namespace SaveXmlWriter
