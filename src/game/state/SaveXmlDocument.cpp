#include "game/state/SaveXmlDocument.h"

#include "game/state/SaveFileError.h"
#include "platform/services/Files.h"

#include <unordered_set>

namespace {
bool IsXmlSpace(char _c) {
    return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\r';
}

std::string_view Trim(std::string_view _text) {
    while (!_text.empty() && IsXmlSpace(_text.front())) _text.remove_prefix(1);
    while (!_text.empty() && IsXmlSpace(_text.back())) _text.remove_suffix(1);
    return _text;
}

// "<name>", built by appending (a plain "<" + name trips a false -Wrestrict in GCC 12).
std::string Tag(std::string_view _name) {
    std::string tag;
    tag.reserve(_name.size() + 2);
    tag += '<';
    tag += _name;
    tag += '>';
    return tag;
}

std::string Quoted(std::string_view _text) {
    constexpr size_t Longest = 40;
    std::string shown(_text.substr(0, Longest));
    if (_text.size() > Longest) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace

namespace SaveXmlText {
// Line and column (from 1, in characters) of a byte offset; the byte order mark is not a column.
void Place(std::string_view _text, size_t _offset, int& _line, int& _column) {
    if (_offset > _text.size()) _offset = _text.size();
    size_t lineStart = 0;
    int line = 1;
    for (size_t i = 0; i < _offset; ++i) {
        if (_text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (line == 1 && _text.substr(0, 3) == "\xEF\xBB\xBF") lineStart = std::min<size_t>(3, _offset);
    int column = 1;
    for (size_t i = lineStart; i < _offset; ++i)
        if ((static_cast<unsigned char>(_text[i]) & 0xC0u) != 0x80u) ++column;
    _line = line;
    _column = column;
}

bool NumericReference(std::string_view _name, uint32_t& _code) {
    if (_name.size() < 2 || _name[0] != '#') return false;
    const bool hex = _name[1] == 'x';
    const std::string_view digits = _name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t code = 0;
    for (char d : digits) {
        uint32_t digit = 0;
        if (d >= '0' && d <= '9')
            digit = static_cast<uint32_t>(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
            digit = static_cast<uint32_t>(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
            digit = static_cast<uint32_t>(d - 'A' + 10);
        else
            return false;
        // Past the last character already: stays there, however many digits follow.
        code = code > 0x10FFFF ? 0x110000 : code * (hex ? 16 : 10) + digit;
    }
    _code = code > 0x10FFFF ? 0x110000 : code;
    return true;
}

bool XmlCanHold(uint32_t _code) {
    return _code != 0 && _code <= 0x10FFFF && (_code < 0xD800 || _code > 0xDFFF);
}

// Parses an optionally signed decimal integer; false with _reason set otherwise.
bool ParseInt(std::string_view _text, int32_t& _value, std::string& _reason) {
    std::string_view digits = Trim(_text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        _reason = Quoted(_text) + " is not an integer";
        return false;
    }
    int64_t magnitude = 0;
    bool tooLong = false;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            _reason = Quoted(_text) + " is not an integer";
            return false;
        }
        if (tooLong) continue;
        magnitude = magnitude * 10 + (c - '0');
        tooLong = magnitude > int64_t{INT32_MAX} + 1;  // out of range already; only the digits matter now
    }
    if (tooLong) {
        _reason = Quoted(_text) + " is out of range for a 32-bit integer";
        return false;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        _reason = Quoted(_text) + " is out of range for a 32-bit integer";
        return false;
    }
    _value = static_cast<int32_t>(value);
    return true;
}
}  // namespace SaveXmlText

using SaveXmlText::ParseInt;
using SaveXmlText::Place;

SaveXmlDocument::SaveXmlDocument(std::string_view _text, std::string _file)
    : original(_text), buffer(_text), file(std::move(_file)) {
    // Fragment mode keeps stray text beside the root, so it can be refused below.
    constexpr unsigned Options = pugi::parse_default | pugi::parse_fragment;
    // XML can't hold a NUL, and the parser would stop at one; zeros usually mean a write cut short by power
    // loss.
    if (size_t zero = original.find('\0'); zero != std::string::npos) {
        int line = 0;
        int column = 0;
        Place(original, zero, line, column);
        throw SaveFileError(file, line, column, "a NUL byte, which XML can't hold (the file is damaged)");
    }
    // The parser ends every run of text by writing a terminator over the following byte; an explicit one
    // at the end keeps the file's last character.
    buffer.push_back('\0');
    // Save files are UTF-8, with or without the byte order mark.
    pugi::xml_parse_result result =
        document.load_buffer_inplace(buffer.data(), buffer.size(), Options, pugi::encoding_utf8);
    if (!result) {
        int line = 0;
        int column = 0;
        Place(original, static_cast<size_t>(result.offset), line, column);
        std::string reason = std::string("malformed XML: ") + result.description();
        // A cut-off file is the usual way a save gets damaged; say so plainly.
        if (static_cast<size_t>(result.offset) + 1 >= original.size() &&
            result.status != pugi::status_no_document_element)
            reason += " (the file ends too early)";
        throw SaveFileError(file, line, column, reason);
    }
    RefuseUnholdableReferences();
    RefuseRepeatedAttributes();
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) {
            if (root) Fail(node.name(), "a second root element " + Tag(node.name()));
            root = node;
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
                   !Trim(node.value()).empty()) {
            const char* text = node.value();
            while (IsXmlSpace(*text)) ++text;
            Fail(text, "text outside the root element");
        }
    }
    if (!root) throw SaveFileError(file, 1, 1, original.empty() ? "the file is empty" : "no root element");
}

// The parser turns &#0; into a terminator, silently cutting the value there, and passes surrogates and
// references beyond U+10FFFF through; the character list's reader refuses them, and so does this one.
void SaveXmlDocument::RefuseUnholdableReferences() const {
    const std::string_view text = original;
    size_t at = 0;
    while ((at = text.find_first_of("<&", at)) != std::string_view::npos) {
        if (text[at] == '<') {
            // Comments, CDATA sections and processing instructions hold no references.
            std::string_view close;
            if (text.substr(at, 4) == "<!--")
                close = "-->";
            else if (text.substr(at, 9) == "<![CDATA[")
                close = "]]>";
            else if (text.substr(at, 2) == "<?")
                close = "?>";
            if (close.empty()) {
                ++at;
                continue;
            }
            const size_t end = text.find(close, at + 2);
            if (end == std::string_view::npos) return;  // the parser already accepted it, so it can't be
            at = end + close.size();
            continue;
        }
        const size_t start = at++;
        if (text.substr(start, 2) != "&#") continue;
        const size_t end = text.find(';', start);
        if (end == std::string_view::npos || end - start > 12) continue;  // no reference; the parser keeps it
        uint32_t code = 0;
        if (!SaveXmlText::NumericReference(text.substr(start + 1, end - start - 1), code) ||
            !SaveXmlText::XmlCanHold(code)) {
            int line = 0;
            int column = 0;
            Place(original, start, line, column);
            throw SaveFileError(file, line, column,
                                std::string(text.substr(start, end - start + 1)) +
                                    " is no character XML can hold (the file is damaged)");
        }
        at = end + 1;
    }
}

// The parser keeps both of an attribute given twice, and readers would see only the first. A walk
// without recursion, since a damaged file may nest deeper than the stack goes.
void SaveXmlDocument::RefuseRepeatedAttributes() const {
    std::unordered_set<std::string_view> seen;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.first_attribute()) {
            seen.clear();
            for (pugi::xml_attribute attribute : node.attributes())
                if (!seen.insert(attribute.name()).second)
                    Fail(attribute.name(), "attribute " + std::string(attribute.name()) + " given twice");
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
}

std::string SaveXmlDocument::ReadFile(const std::string& _path) {
    std::string text;
    Files::Result read = Files::ReadAll(_path, text);
    if (!read) throw SaveFileError(_path, 0, 0, read.Error, SaveFileError::Kind::Unreadable);
    return text;
}

pugi::xml_node SaveXmlDocument::ExpectRoot(std::string_view _name) const {
    if (root.name() != _name)
        Fail(root.name(), "the root element is " + Tag(root.name()) + ", expected " + Tag(_name));
    return root;
}

void SaveXmlDocument::Fail(const char* _at, const std::string& _reason) const {
    int line = 0;
    int column = 0;
    if (_at >= buffer.data() && _at <= buffer.data() + buffer.size()) {
        size_t offset = static_cast<size_t>(_at - buffer.data());
        // An element is reported at its '<'.
        if (offset > 0 && original[offset - 1] == '<') --offset;
        Place(original, offset, line, column);
    }
    throw SaveFileError(file, line, column, _reason);
}

std::string_view SaveXmlDocument::TextOf(pugi::xml_node _element, std::string& _scratch) const {
    pugi::xml_node first = _element.first_child();
    // The usual case, one run of text, needs no copy.
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    _scratch.clear();
    for (pugi::xml_node child : _element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) _scratch += child.value();
    return _scratch;
}

bool SaveXmlDocument::Bool(pugi::xml_node _element) const {
    std::string scratch;
    std::string_view text = TextOf(_element, scratch);
    std::string_view value = Trim(text);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    Fail(_element.name(),
         Tag(_element.name()) + " holds " + Quoted(text) + ", which is not a boolean (true, false, 1 or 0)");
}

int32_t SaveXmlDocument::Int(pugi::xml_node _element) const {
    std::string scratch;
    std::string reason;
    int32_t value = 0;
    if (!ParseInt(TextOf(_element, scratch), value, reason))
        Fail(_element.name(), Tag(_element.name()) + ": " + reason);
    return value;
}
