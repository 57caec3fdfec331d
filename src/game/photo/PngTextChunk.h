#pragma once
// A text chunk of our own keyword inside PNG file bytes: written beside the picture so any viewer still
// shows it, read back with every length and checksum checked before anything is trusted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PngTextChunk {
// The largest text we write or accept; a character record is a few kilobytes.
inline constexpr size_t MaxTextBytes = 64 * 1024;

enum class ReadStatus {
    Found,     // the text is in `text`
    Missing,   // a sound PNG without our chunk
    NotPng,    // no PNG signature
    Damaged,   // truncated, a length past the end, a bad checksum, no header or end chunk
    TooLarge,  // our chunk is longer than MaxTextBytes
    Malformed  // our chunk is there but not in the form we write (or is there twice)
};

struct ReadResult {
    ReadStatus status = ReadStatus::NotPng;
    std::string text;
    std::string message;  // why, for the log and the player
};

// PNG bytes with an uncompressed international text chunk of _keyword placed right after the
// header chunk. An existing chunk of the same keyword is replaced. Empty on bad input (not a PNG,
// a keyword PNG does not allow, text over MaxTextBytes).
std::vector<uint8_t> Insert(const std::vector<uint8_t>& _png, std::string_view _keyword,
                            std::string_view _text);
ReadResult Read(const uint8_t* _data, size_t _size, std::string_view _keyword);

uint32_t Crc32(const uint8_t* _data, size_t _size, uint32_t _crc = 0);
}  // namespace PngTextChunk
