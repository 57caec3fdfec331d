/*
 * Stores one keyworded text record inside PNG bytes and gets it back. Insert and Read both test
 * the eight signature bytes, then hand the data to Walk, which checks each chunk before passing it
 * to their callback. Insert collects the chunks and writes them out again with a freshly built one
 * after the header; Read picks out the chunk with the wanted keyword and turns any fault into a
 * status and message. Both rely on ParseInternationalText for the layout inside the chunk. The
 * lookup table behind Crc32 is the only state kept between calls.
 */
#include "game/photo/PngTextChunk.h"

#include <array>
#include <cstring>

namespace {
constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// PNG's own limit on a chunk length.
constexpr uint32_t MaxChunkLength = 0x7fffffffu;

// Big-endian, as PNG stores its numbers: bytes 00 00 00 0D give 13. Each byte is widened to
// uint32_t before shifting, since a promoted int would overflow on a top byte of 0x80 or more.
uint32_t ReadU32(const uint8_t* _p) {
    return (uint32_t{_p[0]} << 24) | (uint32_t{_p[1]} << 16) | (uint32_t{_p[2]} << 8) | uint32_t{_p[3]};
}
void PutU32(std::vector<uint8_t>& _out, uint32_t _v) {
    for (int shift = 24; shift >= 0; shift -= 8) _out.push_back(static_cast<uint8_t>(_v >> shift));
}

// Built on first use and then shared. Each entry is the effect of one byte on the checksum, low
// bit first: 128 is shifted seven times down to 1, and the eighth step turns that into 0xedb88320.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Latin-1 printable, no leading, trailing or double spaces, 1 to 79 bytes.
bool ValidKeyword(std::string_view _k) {
    if (_k.empty() || _k.size() > 79 || _k.front() == ' ' || _k.back() == ' ') return false;
    for (size_t i = 0; i < _k.size(); ++i) {
        // Plain char may be signed, which would make bytes above 127 negative and fail the range
        // test below.
        const auto c = static_cast<unsigned char>(_k[i]);
        // This also refuses a zero byte, which matters because the first zero in the chunk body
        // marks the end of the keyword.
        if (!((c >= 32 && c <= 126) || c >= 161)) return false;
        if (c == ' ' && i > 0 && _k[i - 1] == ' ') return false;
    }
    return true;
}

// One chunk as found in the input. data points into the caller's buffer, so a Chunk is valid only
// as long as those bytes stay put.
struct Chunk {
    size_t start = 0;  // offset of the length field
    uint32_t length = 0;
    char type[5] = {};
    const uint8_t* data = nullptr;
    // The 12 is the length, type and checksum fields at four bytes each. A header chunk at 8 with
    // 13 data bytes ends at 8 + 12 + 13 = 33, where the next one starts.
    size_t End() const { return start + 12 + length; }
};

// Walks every chunk, checking lengths and checksums; false with _why on the first fault.
template <class Visit>
bool Walk(const uint8_t* _data, size_t _size, std::string& _why, Visit _visit) {
    // Starts behind the signature, so callers must have made sure there are at least 8 bytes;
    // otherwise the subtraction below would wrap around.
    size_t at = 8;
    bool first = true, ended = false;
    while (!ended) {
        if (_size - at < 12) {
            _why = "the file ends in the middle of a chunk";
            return false;
        }
        Chunk c;
        c.start = at;
        c.length = ReadU32(_data + at);
        // Fills four of the five zeroed bytes, so the type stays terminated for strcmp.
        std::memcpy(c.type, _data + at + 4, 4);
        // Compares with what is left instead of adding to the offset, so a huge length cannot
        // overflow. At least 12 bytes remain here, so the subtraction cannot wrap: with 45 bytes
        // and a chunk at 33, only length 0 fits.
        if (c.length > MaxChunkLength || c.length > _size - at - 12) {
            _why = std::string("the chunk ") + c.type + " is longer than the file";
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            const char t = c.type[i];
            if (!((t >= 'A' && t <= 'Z') || (t >= 'a' && t <= 'z'))) {
                _why = "a chunk has a type that is not letters";
                return false;
            }
        }
        c.data = _data + at + 8;
        const uint32_t stored = ReadU32(c.data + c.length);
        // The checksum covers the type and the data but not the length field, hence the start at 4
        // and the 4 extra bytes.
        if (PngTextChunk::Crc32(_data + at + 4, size_t{c.length} + 4) != stored) {
            _why = std::string("the chunk ") + c.type + " fails its checksum";
            return false;
        }
        if (first && std::strcmp(c.type, "IHDR") != 0) {
            _why = "the file does not start with a header chunk";
            return false;
        }
        first = false;
        // The loop ends only at an IEND chunk, so running out of bytes earlier is a fault, and
        // bytes after IEND are not looked at.
        ended = std::strcmp(c.type, "IEND") == 0;
        // A visitor that stops the walk sets its own reason; _why is left as it is.
        if (!_visit(c)) return false;
        at = c.End();
    }
    return true;
}

// Text of an uncompressed iTXt chunk body, if its keyword is _keyword.
enum class Match { Other, Ours, OursMalformed };
// Other means the keyword differs or has no terminator. For the keyword "ab" the zero is at 2,
// flag and method at 3 and 4, the two empty tags end at 5 and 6, and the text starts at 7. _text
// is written only on Ours.
Match ParseInternationalText(const Chunk& _c, std::string_view _keyword, std::string& _text) {
    const auto* p = reinterpret_cast<const char*>(_c.data);
    const std::string_view body(p, _c.length);
    const size_t nul = body.find('\0');
    if (nul == std::string_view::npos || body.substr(0, nul) != _keyword) return Match::Other;
    // compression flag, method, language tag\0, translated keyword\0, text
    size_t at = nul + 1;
    if (body.size() - at < 2 || body[at] != 0 || body[at + 1] != 0) return Match::OursMalformed;
    at += 2;
    for (int field = 0; field < 2; ++field) {
        const size_t end = body.find('\0', at);
        if (end == std::string_view::npos) return Match::OursMalformed;
        at = end + 1;
    }
    _text.assign(body.substr(at));
    return Match::Ours;
}
}  // namespace

namespace PngTextChunk {
// The final inversion is undone by the first one of the next call, so passing an earlier result as
// _crc continues it over further bytes.
uint32_t Crc32(const uint8_t* _data, size_t _size, uint32_t _crc) {
    uint32_t c = _crc ^ 0xffffffffu;
    const auto& t = CrcTable();
    for (size_t i = 0; i < _size; ++i) c = t[(c ^ _data[i]) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::vector<uint8_t> Insert(const std::vector<uint8_t>& _png, std::string_view _keyword,
                            std::string_view _text) {
    if (!ValidKeyword(_keyword) || _text.size() > MaxTextBytes) return {};
    if (_png.size() < 8 || std::memcmp(_png.data(), Signature, 8) != 0) return {};
    std::vector<Chunk> chunks;
    std::string why;
    // The whole input is checked before any output is built, so a damaged picture gives an empty
    // result, never a partial copy.
    if (!Walk(_png.data(), _png.size(), why, [&](const Chunk& _c) {
            chunks.push_back(_c);
            return true;
        }))
        return {};

    std::vector<uint8_t> body;
    body.insert(body.end(), _keyword.begin(), _keyword.end());
    body.insert(body.end(), {0, 0, 0, 0, 0});  // end of keyword, no compression, method, empty tags
    body.insert(body.end(), _text.begin(), _text.end());
    std::vector<uint8_t> chunk;
    PutU32(chunk, static_cast<uint32_t>(body.size()));
    for (char t : {'i', 'T', 'X', 't'}) chunk.push_back(static_cast<uint8_t>(t));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // Skips the length just written; type and body are what the checksum covers.
    PutU32(chunk, Crc32(chunk.data() + 4, chunk.size() - 4));

    std::vector<uint8_t> out(_png.begin(), _png.begin() + 8);
    out.reserve(_png.size() + chunk.size());
    for (const Chunk& c : chunks) {
        std::string ignored;
        // A malformed chunk under our keyword is dropped too, so the result does not carry it
        // beside the new one.
        if (std::strcmp(c.type, "iTXt") == 0 && ParseInternationalText(c, _keyword, ignored) != Match::Other)
            continue;  // replaced by the new one
        out.insert(out.end(), _png.begin() + static_cast<std::ptrdiff_t>(c.start),
                   _png.begin() + static_cast<std::ptrdiff_t>(c.End()));
        if (std::strcmp(c.type, "IHDR") == 0) out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

ReadResult Read(const uint8_t* _data, size_t _size, std::string_view _keyword) {
    ReadResult r;
    if (!_data || _size < 8 || std::memcmp(_data, Signature, 8) != 0) {
        r.status = ReadStatus::NotPng;
        r.message = "it is not a PNG picture";
        return r;
    }
    bool found = false;
    std::string why;
    ReadStatus fault = ReadStatus::Damaged;
    const bool sound = Walk(_data, _size, why, [&](const Chunk& _c) {
        const bool text = std::strcmp(_c.type, "iTXt") == 0;
        // Only our keyword is looked at; a huge chunk of anyone else's is not our business.
        if (!text) return true;
        const auto* p = reinterpret_cast<const char*>(_c.data);
        const std::string_view body(p, _c.length);
        const size_t nul = body.find('\0');
        if (nul == std::string_view::npos || body.substr(0, nul) != _keyword) return true;
        // Tested before the text is copied. The 256 leaves room for the keyword and the fields
        // ahead of the text; the text itself is held to MaxTextBytes below.
        if (_c.length > MaxTextBytes + 256) {
            fault = ReadStatus::TooLarge;
            why = "its character record is too large (" + std::to_string(_c.length) + " bytes)";
            return false;
        }
        if (found) {
            fault = ReadStatus::Malformed;
            why = "it carries two character records";
            return false;
        }
        std::string text_;
        if (ParseInternationalText(_c, _keyword, text_) != Match::Ours || text_.size() > MaxTextBytes) {
            fault = ReadStatus::Malformed;
            why = "its character record is not in the form the game writes";
            return false;
        }
        r.text = std::move(text_);
        found = true;
        return true;
    });
    // A fault may come after the record was already found, so its text is cleared. fault is still
    // Damaged unless the callback changed it, which tells a broken file from a bad record.
    if (!sound) {
        r.status = fault;
        r.text.clear();
        r.message = fault == ReadStatus::Damaged ? "the picture is damaged: " + why : why;
        return r;
    }
    r.status = found ? ReadStatus::Found : ReadStatus::Missing;
    if (!found) r.message = "the photo carries no character";
    return r;
}
}  // namespace PngTextChunk
