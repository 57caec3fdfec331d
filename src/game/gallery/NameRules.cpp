#include "game/gallery/NameRules.h"

#include "platform/ui/Font.h"

namespace {
// One code point at _i (advancing it); malformed or overlong bytes give U+FFFD.
char32_t Next(const std::string& _s, size_t& _i) {
    const unsigned char c = static_cast<unsigned char>(_s[_i]);
    int len = 1;
    char32_t cp = c;
    if (c < 0x80) {
        ++_i;
        return cp;
    }
    if (c >= 0xF0 && c <= 0xF4)
        len = 4, cp = c & 0x07;
    else if (c >= 0xE0 && c < 0xF0)
        len = 3, cp = c & 0x0F;
    else if (c >= 0xC2 && c < 0xE0)
        len = 2, cp = c & 0x1F;
    else {
        ++_i;
        return 0xFFFD;
    }
    if (_i + static_cast<size_t>(len) > _s.size()) {
        _i = _s.size();
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(_s[_i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            _i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    _i += static_cast<size_t>(len);
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void Append(std::string& _out, char32_t _c) {
    if (_c < 0x80) {
        _out += static_cast<char>(_c);
    } else if (_c < 0x800) {
        _out += static_cast<char>(0xC0 | (_c >> 6));
        _out += static_cast<char>(0x80 | (_c & 0x3F));
    } else if (_c < 0x10000) {
        _out += static_cast<char>(0xE0 | (_c >> 12));
        _out += static_cast<char>(0x80 | ((_c >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_c & 0x3F));
    } else {
        _out += static_cast<char>(0xF0 | (_c >> 18));
        _out += static_cast<char>(0x80 | ((_c >> 12) & 0x3F));
        _out += static_cast<char>(0x80 | ((_c >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_c & 0x3F));
    }
}

// Characters that draw nothing or steer the text around them: never part of a name.
bool Invisible(char32_t _c) {
    return _c < 0x20 || (_c >= 0x7F && _c <= 0x9F) ||  // control characters
           _c == 0xAD ||                               // soft hyphen
           (_c >= 0x200B && _c <= 0x200F) ||           // zero-width marks, direction marks
           (_c >= 0x2028 && _c <= 0x202E) ||           // line and paragraph separators, embeddings
           (_c >= 0x2060 && _c <= 0x206F) ||           // joiners, isolates
           (_c >= 0xFE00 && _c <= 0xFE0F) ||           // variation selectors
           _c == 0xFEFF || _c == 0xFFFD ||             // byte order mark, broken bytes
           (_c >= 0xFFF0 && _c <= 0xFFFF) || (_c >= 0xE0000 && _c <= 0xE0FFF);  // specials, tags
}
}  // namespace

bool NameRules::Printable(char32_t _c) {
    return !Invisible(_c);
}

bool NameRules::Accepts(char32_t _c) {
    if (Invisible(_c)) return false;
    if (_c == U' ') return true;
    return FontProvider::Current().HasGlyph(_c);
}

std::string NameRules::Clean(const std::string& _name) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < _name.size() && count < MaxLength;) {
        const char32_t c = Next(_name, i);
        if (!Accepts(c)) continue;
        Append(out, c);
        ++count;
    }
    return out;
}

std::string NameRules::Tidy(const std::string& _name) {
    // Trimmed before cleaning too, so that spaces in front do not take the room of letters.
    auto trim = [](const std::string& _s) {
        const size_t first = _s.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        return _s.substr(first, _s.find_last_not_of(' ') - first + 1);
    };
    return trim(Clean(trim(_name)));
}
