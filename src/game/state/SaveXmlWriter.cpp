/*
 * Builds the text of the save files and hands it to an atomic write. Documents grow in a string
 * that BeginDocument starts, while the Put functions write through a raw pointer and return the
 * new end. PutEscapedAttributeValue checks no bounds, so its caller must have room for what
 * EscapedAttributeSize reports. Those two functions must therefore treat every byte alike, and a
 * change to one needs the same change in the other.
 */
#include "game/state/SaveXmlWriter.h"

#include <charconv>

#include "game/state/SaveFileError.h"
#include "platform/core/Log.h"
#include "platform/services/Files.h"

namespace {
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at _at holding a character XML 1.0 allows, or 0.
size_t AllowedSequence(const unsigned char* _at, size_t _left) {
    // Read before _left is tested, so the caller must pass at least one byte.
    unsigned char lead = _at[0];
    if (lead < 0x80) return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    size_t length = 0;
    uint32_t code = 0;
    // C0 and C1 could start only overlong forms, so the range begins at C2 and two-byte codes need
    // no overlong check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (_left < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((_at[i] & 0xC0u) != 0x80u) return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (_at[i] & 0x3Fu);
    }
    // Overlong forms, surrogates, beyond U+10FFFF, and the two non-characters XML excludes.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    if (code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF) return 0;
    return length;
}

}  // namespace

namespace SaveXmlWriter {
char* PutEscapedAttributeValue(char* _at, std::string_view _value) {
    const auto* in = reinterpret_cast<const unsigned char*>(_value.data());
    size_t left = _value.size();
    while (left > 0) {
        // Plain runs are copied whole.
        size_t run = 0;
        while (run < left) {
            unsigned char c = in[run];
            if (c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"') break;
            ++run;
        }
        if (run > 0) {
            std::memcpy(_at, in, run);
            _at += run;
            in += run;
            left -= run;
            // Without this, the switch would read the byte after the value's end.
            if (left == 0) break;
        }
        size_t used = 1;
        switch (*in) {
            case '&':
                _at = Put(_at, "&amp;");
                break;
            case '<':
                _at = Put(_at, "&lt;");
                break;
            case '>':
                _at = Put(_at, "&gt;");
                break;
            case '"':
                _at = Put(_at, "&quot;");
                break;
            case '\t':
                // XML parsers turn a literal tab or line break in an attribute into a space; a
                // reference survives loading.
                _at = Put(_at, "&#x9;");
                break;
            case '\n':
                _at = Put(_at, "&#xA;");
                break;
            case '\r':
                _at = Put(_at, "&#xD;");
                break;
            default:
                used = AllowedSequence(in, left);
                if (used == 0) {
                    _at = Put(_at, Replacement);
                    // Moves on by one byte, so a value ending in a cut-off E2 82 gets two
                    // replacements, six bytes.
                    used = 1;
                } else {
                    _at = Put(_at, std::string_view(reinterpret_cast<const char*>(in), used));
                }
        }
        in += used;
        left -= used;
    }
    return _at;
}

size_t EscapedAttributeSize(std::string_view _value) {
    const auto* in = reinterpret_cast<const unsigned char*>(_value.data());
    size_t left = _value.size();
    size_t size = 0;
    while (left > 0) {
        const unsigned char c = *in;
        size_t used = 1;
        if (c >= 0x20 && c < 0x80) {
            // The lengths of the escapes written above: a<b needs 1 + 4 + 1 = 6.
            size += c == '&' ? 5 : (c == '<' || c == '>') ? 4 : c == '"' ? 6 : 1;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            size += 5;
        } else {
            used = AllowedSequence(in, left);
            if (used == 0) {
                size += Replacement.size();
                used = 1;
            } else {
                size += used;
            }
        }
        in += used;
        left -= used;
    }
    return size;
}

size_t IntSize(int32_t _value) {
    // Widened because the negated INT32_MIN does not fit in 32 bits.
    int64_t v = _value;
    // Counts the sign and first digit; -120 starts at 2 and two divisions make it 4.
    size_t size = v < 0 ? 2 : 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++size;
    return size;
}

char* PutInt(char* _at, int32_t _value) {
    // Writes no terminator; the result points just past the last digit.
    return std::to_chars(_at, _at + IntSizeBound, _value).ptr;
}

void BeginDocument(std::string& _out, std::string_view _root) {
    _out += "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<";
    _out += _root;
    _out +=
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
}

void AppendInt(std::string& _out, int32_t _value) {
    char digits[16] = {};
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, _value);
    (void)error;  // cannot fail: the buffer holds any 32-bit value
    _out.append(digits, end);
}

void AppendBool(std::string& _out, bool _value) {
    _out += _value ? "true" : "false";
}

void WriteFile(const std::string& _path, std::string_view _xml, bool _sync) {
    Files::Result written = Files::WriteAtomic(_path, _xml, _sync);
    if (!written) throw SaveFileError(_path, 0, 0, written.Error, SaveFileError::Kind::NotWritten);
    // A write can succeed and still carry a message, which is logged rather than thrown.
    if (!written.Error.empty()) Log::Warning("<<< Saves >>> " + written.Error);
}
}  // namespace SaveXmlWriter
