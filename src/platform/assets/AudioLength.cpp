/*
 * Works out playing time by division from numbers found in the raw bytes: data bytes over bytes
 * per second for WAVE, final sample position over sample rate for Ogg Vorbis. Each read is
 * preceded by a check that the bytes are there.
 */
#include "platform/assets/AudioLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
uint32_t Le32(const uint8_t* _p) {
    return static_cast<uint32_t>(_p[0]) | (static_cast<uint32_t>(_p[1]) << 8) |
           (static_cast<uint32_t>(_p[2]) << 16) | (static_cast<uint32_t>(_p[3]) << 24);
}

}  // namespace

namespace AudioLength {
float Wav(const std::string& _bytes, std::string& _error) {
    const auto* p = reinterpret_cast<const uint8_t*>(_bytes.data());
    const size_t n = _bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        _error = "not a WAVE file";
        return 0;
    }
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= n) {
        const uint32_t size = Le32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0 && at + 8 + 12 <= n) byteRate = Le32(p + at + 8 + 8);
        if (std::memcmp(p + at, "data", 4) == 0) {
            if (byteRate == 0) break;
            // A size larger than the rest of the file is cut to what is there. With 176400 bytes
            // per second, 352800 bytes give 2 seconds.
            const size_t dataSize = std::min<size_t>(size, n - at - 8);
            return static_cast<float>(static_cast<double>(dataSize) / byteRate);
        }
        // Chunks start at even offsets, so an odd size has a padding byte: size 5 advances 8 + 5 +
        // 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    _error = "WAVE file without format or data";
    return 0;
}

float Ogg(const std::string& _bytes) {
    const size_t id = _bytes.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > _bytes.size()) return 0;
    const uint32_t rate = Le32(reinterpret_cast<const uint8_t*>(_bytes.data()) + id + 12);
    const size_t last = _bytes.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > _bytes.size()) return 0;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<uint8_t>(_bytes[last + 6 + i]);
    // All bits set means no packet ends on this page, so it gives no position.
    if (granule == ~uint64_t{0}) return 0;
    return static_cast<float>(static_cast<double>(granule) / rate);
}
}  // namespace AudioLength
