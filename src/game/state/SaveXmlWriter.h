#pragma once
// Pieces of the save files' XML form, shared by the records that write themselves.
#include <cstdint>
#include <string>
#include <string_view>

namespace SaveXmlWriter {
// Byte order mark, declaration line and the root's start tag with its two namespace declarations,
// left open so the caller ends it with ">" or " />".
void BeginDocument(std::string& _out, std::string_view _root);
void AppendInt(std::string& _out, int32_t _value);
void AppendBool(std::string& _out, bool _value);
// ' name="value"', escaped so any string reads back unchanged: markup characters as entities; tab, line
// feed and carriage return as character references (a reader would turn them into spaces otherwise);
// characters XML 1.0 cannot hold, and broken UTF-8, as U+FFFD.
void AppendAttribute(std::string& _out, std::string_view _name, std::string_view _value);
void AppendAttribute(std::string& _out, std::string_view _name, int32_t _value);
// Replaces the file atomically; throws SaveFileError (with no line) when that fails.
void WriteFile(const std::string& _path, std::string_view _xml, bool _sync = true);
}  // namespace SaveXmlWriter
