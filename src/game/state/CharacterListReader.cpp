/*
 * Parses a saved character collection from XML text into SaveCharacters in one forward pass. A
 * single cursor, `at`, moves through the text: Prolog stops at the root element, Content and its
 * callbacks walk the lists, characters and layers, Skip passes over unknown elements, and Epilog
 * refuses further elements or text after the root. StartTagRest leaves a tag's attributes in a
 * shared list, so they must be used before the next start tag is read. Malformed input ends the
 * parse with a SaveFileError that carries a line and column.
 */
#include "game/state/CharacterListReader.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveXmlDocument.h"

namespace {
using namespace std::string_view_literals;

// The four white-space characters of XML; std::isspace accepts more and depends on the locale.
bool IsSpace(char _c) {
    return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\r';
}
// Bytes from 0x80 up are accepted undecoded, so UTF-8 names pass. The unsigned cast keeps them
// from comparing as negative where char is signed.
bool IsNameStart(char _c) {
    const auto c = static_cast<unsigned char>(_c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(char _c) {
    return IsNameStart(_c) || (_c >= '0' && _c <= '9') || _c == '-' || _c == '.';
}

// Encodes a code point in one to four bytes; the caller has checked its range. For example 0xE9
// takes the second branch: 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29, which gives the bytes 0xC3
// 0xA9.
void AppendUtf8(std::string& _out, uint32_t _code) {
    if (_code < 0x80) {
        _out += static_cast<char>(_code);
    } else if (_code < 0x800) {
        _out += static_cast<char>(0xC0 | (_code >> 6));
        _out += static_cast<char>(0x80 | (_code & 0x3F));
    } else if (_code < 0x10000) {
        _out += static_cast<char>(0xE0 | (_code >> 12));
        _out += static_cast<char>(0x80 | ((_code >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_code & 0x3F));
    } else {
        _out += static_cast<char>(0xF0 | (_code >> 18));
        _out += static_cast<char>(0x80 | ((_code >> 12) & 0x3F));
        _out += static_cast<char>(0x80 | ((_code >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_code & 0x3F));
    }
}

// Both views point into the reader's text and not into copies; Reference relies on this to find a
// value's place in the file.
struct Attribute {
    std::string_view name;
    std::string_view raw;  // between the quotes, references not yet resolved
    size_t nameAt = 0;
};

// A reader serves one call of RootName or Read: Prolog expects the cursor to be at 0.
class Reader {
  public:
    // The text is kept as a view and the file name by reference, so both must outlive the reader.
    Reader(std::string_view _text, const std::string& _file) : text(_text), file(_file) {}

    std::string RootName() {
        Prolog();
        ++at;
        return std::string(Name());
    }

    std::shared_ptr<SaveCharacters> Read() {
        Prolog();
        // The offset of the '<' is kept for the message below. Prolog has made sure that a name
        // starts right after it.
        const size_t rootAt = at++;
        const std::string_view root = Name();
        if (root != "CharacterCollection")
            Fail(rootAt, "the root element is <" + std::string(root) + ">, expected <CharacterCollection>");
        auto characters = std::make_shared<SaveCharacters>();
        // An empty root, <CharacterCollection/>, has no content or end tag to read and leaves both
        // lists as they were constructed.
        if (!StartTagRest()) {
            Content(root, [&](std::string_view _name, bool _empty) {
                // A section that appears twice adds to the same list. An unknown element is
                // skipped only when it has content, because an empty one is already behind the
                // cursor.
                if (_name == "BaseCharacters")
                    ReadList(_empty, _name, "BaseCharacter"sv, characters->BaseCharacters);
                else if (_name == "Characters")
                    ReadList(_empty, _name, "Character"sv, characters->FullCharacters);
                else if (!_empty)
                    Skip(_name);
            });
        }
        Epilog();
        return characters;
    }

  private:
    std::string_view text;
    const std::string& file;
    size_t at = 0;
    // Refilled by each StartTagRest, so a parent's attributes are gone once a child's tag has been
    // read.
    std::vector<Attribute> attributes;  // of the start tag read last
    // Reused from character to character to keep its capacity. After use it still holds moved-from
    // records, so ReadCharacter clears it first.
    std::vector<SaveLayer> layers;      // of the character being read
    // Scratch space of Value and Reference; what Value returns holds good only until its next
    // call.
    std::string value;

    // Line and column are worked out only on failure; the parse itself tracks nothing but offsets.
    [[noreturn]] void Fail(size_t _offset, const std::string& _reason) const {
        int line = 0;
        int column = 0;
        SaveXmlText::Place(text, _offset, line, column);
        throw SaveFileError(file, line, column, _reason);
    }
    [[noreturn]] void Malformed(size_t _offset, const std::string& _what) const {
        // An offset at the end of the text means the input was cut off, so the message says so and
        // doesn't blame a character that isn't there.
        if (_offset >= text.size()) EndsEarly(_what);
        Fail(_offset, "malformed XML: " + _what);
    }
    [[noreturn]] void EndsEarly(const std::string& _what) const {
        Fail(text.size(), "malformed XML: " + _what + " (the file ends too early)");
    }

    bool AtEnd() const { return at >= text.size(); }
    // substr clips at the end of the text, so a tail shorter than _s simply compares unequal.
    bool Next(std::string_view _s) const { return text.substr(at, _s.size()) == _s; }
    // The '\0' given at the end matches none of the characters the callers look for, so they need
    // no end test of their own.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }
    void SkipPast(std::string_view _end, const char* _what) {
        size_t found = text.find(_end, at);
        if (found == std::string_view::npos) EndsEarly(std::string("unterminated ") + _what);
        at = found + _end.size();
    }
    void SkipDoctype() {
        int depth = 0;
        // Starts after the nine characters of <!DOCTYPE. A '>' ends the declaration only outside
        // quotes and square brackets, since the declarations inside the brackets have a '>' of
        // their own.
        for (at += 9; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"' || c == '\'') {
                size_t close = text.find(c, at + 1);
                if (close == std::string_view::npos) break;
                at = close;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                ++at;
                return;
            }
        }
        EndsEarly("unterminated document type declaration");
    }
    // Comments and processing instructions, which may stand anywhere; true when one was skipped.
    bool SkipCommentOrInstruction() {
        if (Next("<!--"sv)) {
            // The opener is passed first so that its dashes can't count towards the end: the
            // comment in <!--> is still open.
            at += 4;
            SkipPast("-->"sv, "comment");
            return true;
        }
        if (Next("<?"sv)) {
            at += 2;
            SkipPast("?>"sv, "processing instruction");
            return true;
        }
        return false;
    }

    // Text between elements, which nothing reads; mostly the indentation.
    void SkipText() {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || text[at] == '<') return;
        // Other text is passed over unchecked, up to the next '<' or to the end.
        const void* next = std::memchr(text.data() + at, '<', text.size() - at);
        at = next ? static_cast<size_t>(static_cast<const char*>(next) - text.data()) : text.size();
    }

    // Gives an empty view and leaves the cursor in place when no name starts here, so the caller
    // can word the error; only the end of the text throws.
    std::string_view Name() {
        const size_t start = at;
        if (AtEnd()) EndsEarly("a name is cut off");
        if (!IsNameStart(text[at])) return {};
        while (at < text.size() && IsNameChar(text[at])) ++at;
        return text.substr(start, at - start);
    }

    // Leaves `at` on the root's '<'.
    void Prolog() {
        if (text.empty()) throw SaveFileError(file, 1, 1, "the file is empty");
        // A UTF-8 byte order mark is no white space; left in place, it would be reported as text
        // outside the root.
        if (text.substr(0, 3) == "\xEF\xBB\xBF"sv) at = 3;
        for (;;) {
            SkipSpace();
            if (AtEnd()) throw SaveFileError(file, 1, 1, "no root element");
            if (SkipCommentOrInstruction()) continue;
            if (Next("<!DOCTYPE"sv)) {
                SkipDoctype();
                continue;
            }
            if (Peek() == '<') {
                if (at + 1 < text.size() && IsNameStart(text[at + 1])) return;
                Malformed(at + 1, "a '<' that starts no element");
            }
            Fail(at, "text outside the root element");
        }
    }

    void Epilog() {
        for (;;) {
            SkipSpace();
            if (AtEnd()) return;
            if (SkipCommentOrInstruction()) continue;
            if (Peek() == '<' && at + 1 < text.size() && IsNameStart(text[at + 1])) {
                // The offset is taken before the cursor moves on, so the message points at the
                // '<'.
                const size_t start = at++;
                Fail(start, "a second root element <" + std::string(Name()) + ">");
            }
            Fail(at, "text outside the root element");
        }
    }

    // The rest of a start tag after its name; true when the element is empty ("/>").
    bool StartTagRest() {
        attributes.clear();
        for (;;) {
            const size_t before = at;
            SkipSpace();
            if (AtEnd()) EndsEarly("a start tag is cut off");
            if (Next("/>"sv)) {
                at += 2;
                return true;
            }
            if (text[at] == '>') {
                ++at;
                return false;
            }
            // An attribute needs space before it, so a="1"b="2" fails at b. The two tag endings
            // are tested earlier because they may follow a value directly.
            if (at == before) Malformed(at, "expected a space, '>' or '/>' in a start tag");
            Attribute attribute;
            attribute.nameAt = at;
            attribute.name = Name();
            if (attribute.name.empty()) Malformed(at, "expected an attribute name");
            SkipSpace();
            if (Peek() != '=') Malformed(at, "expected '=' after attribute " + std::string(attribute.name));
            ++at;
            SkipSpace();
            const char quote = Peek();
            if (quote != '"' && quote != '\'')
                Malformed(at, "expected a quoted value for attribute " + std::string(attribute.name));
            // The value runs to the same kind of quote that opened it; the other kind, '>' and
            // "/>" are ordinary characters inside it.
            size_t close = at + 1;
            while (close < text.size() && text[close] != quote) ++close;  // values are short
            if (close >= text.size()) EndsEarly("an attribute value is cut off");
            // With "12" in quotes, close is at + 3, so the length is 2 and both quotes are left
            // out.
            attribute.raw = text.substr(at + 1, close - at - 1);
            at = close + 1;
            for (const Attribute& earlier : attributes)
                if (earlier.name == attribute.name)
                    Fail(attribute.nameAt, "attribute " + std::string(attribute.name) + " given twice");
            attributes.push_back(attribute);
        }
    }

    // At "</": reads the end tag, which must close _name.
    void EndTag(std::string_view _name) {
        at += 2;
        const size_t nameAt = at;
        const std::string_view name = Name();
        // This is where nesting is checked: in <a><b></a> the open element is b, so </a> is
        // refused.
        if (name != _name)
            Malformed(nameAt,
                      "the end tag </" + std::string(name) + "> does not close <" + std::string(_name) + ">");
        SkipSpace();
        if (Peek() != '>') Malformed(at, "expected '>' to end </" + std::string(name) + ">");
        ++at;
    }

    // The content of element _name up to and including its end tag. _child(name, empty) is called at
    // each child element, after its start tag, and must read the child's content when it is not empty.
    template <class Child>
    void Content(std::string_view _name, Child _child) {
        // The callbacks recurse only through the known levels, from the root to Layers; elements
        // of unknown depth go to Skip.
        for (;;) {
            if (AtEnd()) EndsEarly("<" + std::string(_name) + "> is not closed");
            if (text[at] != '<') {
                SkipText();
                continue;
            }
            if (Next("</"sv)) {
                EndTag(_name);
                return;
            }
            // These also begin with '<', so they must be ruled out before a name is expected.
            if (SkipCommentOrInstruction() || SkipCdata()) continue;
            ++at;
            const std::string_view name = Name();
            if (name.empty()) Malformed(at, "a '<' that starts no element");
            // The tag is read to its end before _child runs, so the callback finds the attributes
            // in the list and the cursor at the start of the content.
            const bool empty = StartTagRest();
            _child(name, empty);
        }
    }

    // Character data nobody reads; false when no CDATA section starts here.
    bool SkipCdata() {
        if (!Next("<![CDATA["sv)) return false;
        at += 9;
        SkipPast("]]>"sv, "CDATA section");
        return true;
    }

    // Skips the content of an element nobody reads, however deeply nested, without recursing.
    void Skip(std::string_view _name) {
        // The names of the open elements, innermost last. The caller must pass an element that has
        // content; for an empty one the loop would run on into the parent's content looking for an
        // end tag.
        std::vector<std::string_view> open{_name};
        while (!open.empty()) {
            if (AtEnd()) EndsEarly("<" + std::string(open.back()) + "> is not closed");
            if (text[at] != '<') {
                SkipText();
                continue;
            }
            if (Next("</"sv)) {
                EndTag(open.back());
                open.pop_back();
                continue;
            }
            if (SkipCommentOrInstruction() || SkipCdata()) continue;
            ++at;
            const std::string_view name = Name();
            if (name.empty()) Malformed(at, "a '<' that starts no element");
            // An empty element has no end tag to wait for: in <a><b/></a> only a is ever on the
            // stack.
            if (!StartTagRest()) open.push_back(name);
        }
    }

    // True when the value can be copied as it stands, with no reference to resolve and no white
    // space except ordinary spaces.
    static bool Plain(std::string_view _raw) {
        for (char c : _raw)
            if (c == '&' || c == '\t' || c == '\n' || c == '\r') return false;
        return true;
    }

    // An attribute value with references resolved and white space normalised as XML says, into _out.
    void ValueInto(const Attribute& _attribute, std::string& _out) {
        if (Plain(_attribute.raw)) {
            _out.assign(_attribute.raw);
            return;
        }
        _out = Value(_attribute);
    }

    const std::string& Value(const Attribute& _attribute) {
        const std::string_view raw = _attribute.raw;
        value.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            // A carriage return with the line feed after it is one line end in XML and becomes one
            // space, not two.
            if (c == '\r') {
                value += ' ';
                if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            } else if (c == '\t' || c == '\n') {
                value += ' ';
            } else if (c == '&') {
                // The loop's own ++i then steps past the reference. Its character goes straight
                // into the value, so &#10; stays a line feed while a raw one becomes a space.
                i = Reference(raw, i, _attribute);
            } else {
                value += c;
            }
        }
        return value;
    }

    // At raw[_at] == '&': appends what the reference stands for and returns the index of its last
    // character. Unknown references are kept as written.
    size_t Reference(std::string_view _raw, size_t _at, const Attribute& _attribute) {
        const size_t end = _raw.find(';', _at);
        // Without a ';' within 12 characters this is a bare '&': it is kept, and the text after it
        // is read as usual. The longest decimal code, &#1114111;, has its ';' at distance 9 and
        // fits.
        if (end == std::string_view::npos || end - _at > 12) {
            value += '&';
            return _at;
        }
        const std::string_view name = _raw.substr(_at + 1, end - _at - 1);
        if (name == "lt")
            value += '<';
        else if (name == "gt")
            value += '>';
        else if (name == "amp")
            value += '&';
        else if (name == "quot")
            value += '"';
        else if (name == "apos")
            value += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            uint32_t code = 0;
            // The raw value is a view into the text, so the difference of the two pointers is its
            // offset in the file; adding _at points the message at the '&'.
            const size_t place = static_cast<size_t>(_attribute.raw.data() - text.data()) + _at;
            if (!SaveXmlText::NumericReference(name, code) || !SaveXmlText::XmlCanHold(code))
                Fail(place, "attribute " + std::string(_attribute.name) + ": &" + std::string(name) +
                                "; is no character XML can hold (the file is damaged)");
            AppendUtf8(value, code);
        } else {
            // Both ends are included: for &foo; at 0, end is 4 and five characters are copied.
            value.append(_raw.substr(_at, end - _at + 1));
        }
        return end;
    }

    // A value ParseInt refuses stops the read with its reason, placed at the attribute's name, and
    // doesn't pass as 0.
    int32_t Int(const Attribute& _attribute) {
        int32_t number = 0;
        std::string reason;
        // White space needs no normalising here: the number may be surrounded by any of it.
        const bool plain = _attribute.raw.find('&') == std::string_view::npos;
        // Only a value with a reference goes through Value. The view then looks into the member
        // `value`, which stays unchanged during the call.
        if (!SaveXmlText::ParseInt(plain ? _attribute.raw : std::string_view(Value(_attribute)), number,
                                   reason))
            Fail(_attribute.nameAt, "attribute " + std::string(_attribute.name) + ": " + reason);
        return number;
    }

    // Adds one character to _list for each _item child, in file order, and skips children of other
    // names.
    void ReadList(bool _empty, std::string_view _wrapper, std::string_view _item,
                  std::vector<std::shared_ptr<SaveCharacter>>& _list) {
        if (_empty) return;
        Content(_wrapper, [&](std::string_view _name, bool _e) {
            if (_name == _item)
                _list.push_back(ReadCharacter(_e, _name));
            else if (!_e)
                Skip(_name);
        });
    }

    std::shared_ptr<SaveCharacter> ReadCharacter(bool _empty, std::string_view _element) {
        auto character = std::make_shared<SaveCharacter>();
        // Must come before Content, which overwrites the list with the children's attributes. An
        // attribute that is missing leaves its field at the default, and unknown ones are ignored.
        for (const Attribute& attribute : attributes) {
            if (attribute.name == "Name")
                ValueInto(attribute, character->Name);
            else if (attribute.name == "Level")
                character->Level = Int(attribute);
        }
        if (_empty) return character;
        layers.clear();
        // Several Layers elements in one character are gathered into one list, because `layers` is
        // cleared once per character and not once per element.
        Content(_element, [&](std::string_view _name, bool _e) {
            if (_name != "Layers") {
                if (!_e) Skip(_name);
                return;
            }
            if (_e) return;
            Content("Layers"sv, [&](std::string_view _layerName, bool _le) {
                // ReadLayer uses only the attributes, so a Layer with content still has to be
                // skipped up to its end tag. The order matters, as Skip overwrites the attributes.
                if (_layerName == "Layer") ReadLayer();
                if (!_le) Skip(_layerName);
            });
        });
        // A character's layers share one block: one allocation instead of one per layer. Each record
        // still stands alone to its users; the block goes when the last of them does.
        // No array new here: when memory ran out, its clean-up crashed the optimised build.
        if (!layers.empty()) {
            character->Layers.reserve(layers.size());
            // The records are moved, not copied. The vector must keep its size from here on,
            // because the pointers made below lead straight to its elements.
            auto block = std::make_shared<std::vector<SaveLayer>>(std::make_move_iterator(layers.begin()),
                                                                  std::make_move_iterator(layers.end()));
            // Each pointer owns a share of the whole block but points at a single record.
            for (SaveLayer& layer : *block) character->Layers.emplace_back(block, &layer);
        }
        return character;
    }

    void ReadLayer() {
        SaveLayer layer;
        for (const Attribute& attribute : attributes) {
            if (attribute.name == "ID")
                ValueInto(attribute, layer.ID);
            else if (attribute.name == "Index")
                layer.Index = Int(attribute);
            else if (attribute.name == "Color")
                layer.Color = Int(attribute);
        }
        // Gathered here first, so the number of layers is known before the shared block is made.
        layers.push_back(std::move(layer));
    }
};
}  // namespace

namespace CharacterListReader {
// The NUL test comes before the parse, so a file with a tail of zeros is reported as damaged and
// not as some malformed tag.
std::shared_ptr<SaveCharacters> Read(std::string_view _text, const std::string& _file) {
    // XML can't hold a NUL; zeros usually mean a write cut short by power loss.
    if (const void* zero = std::memchr(_text.data(), '\0', _text.size())) {
        int line = 0;
        int column = 0;
        SaveXmlText::Place(_text, static_cast<size_t>(static_cast<const char*>(zero) - _text.data()), line,
                           column);
        throw SaveFileError(_file, line, column, "a NUL byte, which XML can't hold (the file is damaged)");
    }
    return Reader(_text, _file).Read();
}

// Reads only as far as the root's name, so the text after it is not checked.
std::string RootName(std::string_view _text, const std::string& _file) {
    return Reader(_text, _file).RootName();
}
}  // namespace CharacterListReader
