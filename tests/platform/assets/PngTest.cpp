/*
 * Checks PNG encoding and decoding by passing small made-up pictures through memory and, at the
 * end, through a file. Damaged input is made from a good encoding by cutting it, changing bytes or
 * planting a chunk, and the decoders must then return null, mostly with a reason as well. Two
 * helpers know enough of the chunk layout to find a chunk and recompute its checksum, so that
 * damage can be placed past the first line of checks. Decoded pictures come back as RGBA32
 * whatever format went in, which is why the comparisons step four bytes per pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/Png.h"
#include "platform/services/TempFolder.h"

namespace {
// Where the first chunk of that type starts (its length field), or 0.
size_t FindChunk(const std::vector<uint8_t>& _png, const char* _type) {
    // Chunks follow the 8-byte signature, and each has 4 bytes of length, 4 of type, the data and
    // 4 of checksum. A step is therefore 12 plus the length: a 13-byte header chunk at 8 leads to
    // the next one at 33. Offset 0 lies in the signature, so it can stand for not found.
    for (size_t at = 8; at + 12 <= _png.size();) {
        if (std::memcmp(_png.data() + at + 4, _type, 4) == 0) return at;
        // Lengths are stored high byte first. Each byte is widened before the shift, as a plain
        // int could overflow at 24 bits.
        const uint32_t length = (uint32_t{_png[at]} << 24) | (uint32_t{_png[at + 1]} << 16) |
                                (uint32_t{_png[at + 2]} << 8) | _png[at + 3];
        at += 12 + length;
    }
    return 0;
}

// The CRC that PNG uses, worked out bit by bit without a table. It starts with all bits set and is
// inverted at the end, so no bytes at all give 0.
uint32_t Crc32(const uint8_t* _data, size_t _size) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < _size; ++i) {
        c ^= _data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xedb88320u : c >> 1;
    }
    return ~c;
}
}  // namespace

TEST(Png, EncodeDecodeKeepsEveryPixelAtEverySetting) {
    // Every row filter on its own (none, sub, up, average, paeth), and all of them mixed.
    const Png::EncodeOptions settings[] = {{}, {0, 0x08}, {9, 0xF8}, {3, 0x10}, {6, 0x40}, {1, 0x80}};
    for (const Png::EncodeOptions& options : settings)
        for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
            Picture p(5, 3, format);
            // Scattered values, so each filter's predictions go every way and overflow.
            for (size_t i = 0; i < p.pixels.size(); ++i)
                p.pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(Png::Encode(p, bytes, options, &error)) << error;
            PicturePtr back = Png::Decode(bytes.data(), bytes.size(), &error);
            // Asserted, not just expected, because the lines below dereference the picture.
            ASSERT_TRUE(back) << error;
            ASSERT_EQ(back->width, 5);
            ASSERT_EQ(back->height, 3);
            EXPECT_EQ(back->format, PixelFormat::RGBA32);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    for (int c = 0; c < 4; ++c) {
                        // An RGB24 source has no fourth channel, so the decoder must fill in 255.
                        // For x 2 and channel 1, byte 9 of the decoded row is compared with byte 7
                        // of the source row.
                        const uint8_t expected =
                            c < p.BytesPerPixel() ? p.Row(y)[x * p.BytesPerPixel() + c] : 255;
                        EXPECT_EQ(back->Row(y)[x * 4 + c], expected) << x << "," << y << " channel " << c;
                    }
        }
}

TEST(Png, DamagedDataIsRefusedWithAReason) {
    Picture p(4, 4);
    std::vector<uint8_t> good;
    ASSERT_TRUE(Png::Encode(p, good));
    std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),  // cut short
    };
    // One byte of the pixel data changed: the chunk's check sum gives it away, and with the check sum
    // made to match, the data's own.
    const size_t data = FindChunk(good, "IDAT");
    ASSERT_NE(data, 0u);
    std::vector<uint8_t> changed = good;
    // The data begins 8 bytes after the chunk does, and 3 more skip the two-byte zlib header, so
    // the compressed stream itself is hit. XOR with a nonzero value is sure to change the byte.
    changed[data + 8 + 3] ^= 0x5a;
    // The list takes a copy, so the same bytes can be altered further for the next case.
    cases.push_back(changed);
    const uint32_t length = (uint32_t{changed[data]} << 24) | (uint32_t{changed[data + 1]} << 16) |
                            (uint32_t{changed[data + 2]} << 8) | changed[data + 3];
    // The checksum covers the type and the data but not the length field: it starts 4 bytes in and
    // runs for length + 4 bytes.
    const uint32_t sum = Crc32(changed.data() + data + 4, length + 4);
    // Stored high byte first, right after the data: i = 0 writes the top 8 bits, i = 3 the lowest.
    for (int i = 0; i < 4; ++i)
        changed[data + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(sum >> (24 - 8 * i));
    cases.push_back(changed);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string error;
        EXPECT_EQ(Png::Decode(cases[i].data(), cases[i].size(), &error), nullptr) << i;
        EXPECT_FALSE(error.empty()) << i;
    }
    std::string error;
    EXPECT_FALSE(Png::Encode(Picture(0, 0), good, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Png, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeLibpngMakesRoomForIt) {
    Picture p(1, 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Png::Encode(p, bytes));
    // The signature and the header chunk, then a text chunk that claims two gigabytes.
    // Followed by 16 bytes, or cut off before its checksum could even be there.
    for (size_t after : {16, 2, 0}) {
        // 33 bytes are the 8 of the signature and the 25 of the header chunk: 12 around 13 of
        // data.
        std::vector<uint8_t> planted(bytes.begin(), bytes.begin() + 33);
        // High byte first this is 2,000,000,000, still within the 31 bits PNG allows for a length,
        // so only a comparison with the real size can refuse it.
        for (uint8_t b : {0x77, 0x35, 0x94, 0x00}) planted.push_back(b);
        for (char c : std::string("iTXt")) planted.push_back(static_cast<uint8_t>(c));
        planted.insert(planted.end(), after, 'x');
        for (bool small : {false, true}) {
            std::string error;
            const PicturePtr out = small ? Png::DecodeSmall(planted.data(), planted.size(), 8, &error)
                                         : Png::Decode(planted.data(), planted.size(), &error);
            EXPECT_EQ(out, nullptr);
            EXPECT_NE(error.find("more than the file holds"), std::string::npos) << after << ": " << error;
        }
    }
    // A whole file still reads.
    EXPECT_NE(Png::Decode(bytes.data(), bytes.size()), nullptr);
}

TEST(Png, TheHeaderTellsTheSizeAndASmallDecodeAveragesEveryRowIntoAFewPixels) {
    for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
        // Left half black, right half white, 100 x 40.
        Picture p(100, 40, format);
        const int bpp = p.BytesPerPixel();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                for (int c = 0; c < bpp; ++c) p.Row(y)[x * bpp + c] = c == 3 ? 255 : (x < 50 ? 0 : 255);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Png::Encode(p, bytes));
        int w = 0, h = 0;
        ASSERT_TRUE(Png::ReadSize(bytes.data(), bytes.size(), w, h));
        EXPECT_EQ(w, 100);
        EXPECT_EQ(h, 40);
        std::string error;
        // Width 10 from 100 makes each small pixel the average of a 10 x 10 block, and 40 rows
        // become 4. The edge at 50 falls between blocks 4 and 5, so the first column is pure black
        // and the last pure white.
        PicturePtr small = Png::DecodeSmall(bytes.data(), bytes.size(), 10, &error);
        ASSERT_TRUE(small) << error;
        EXPECT_EQ(small->width, 10);
        EXPECT_EQ(small->height, 4);
        EXPECT_EQ(small->Row(2)[0], 0);
        EXPECT_EQ(small->Row(2)[9 * 4], 255);
        EXPECT_EQ(small->Row(3)[9 * 4 + 3], 255) << "opaque";
        // Narrower than asked: kept at its own size.
        EXPECT_EQ(Png::DecodeSmall(bytes.data(), bytes.size(), 400)->width, 100);
        // Damaged past the header: the size still reads, the decode is refused with a reason.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
        // The size stands in the header chunk at the start, so half a file is enough to read it.
        EXPECT_TRUE(Png::ReadSize(cut.data(), cut.size(), w, h));
        EXPECT_EQ(Png::DecodeSmall(cut.data(), cut.size(), 10, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    int w = 0, h = 0;
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Png::ReadSize(junk, sizeof junk, w, h));
    // No error string is passed here, so a refusal must also work without a place for its reason.
    EXPECT_EQ(Png::DecodeSmall(junk, sizeof junk, 10), nullptr);
}

TEST(Png, SaveWritesAFileThatLoadsBack) {
    TempFolder temp;
    const std::filesystem::path dir = temp.Path();
    Picture p(2, 2, PixelFormat::RGB24);
    // Three bytes per pixel: red and green in the upper row, blue and a dark grey in the lower.
    p.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Png::Save(p, file, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PicturePtr back = Png::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(back) << error;
    // The blue byte of the lower left pixel, which is 255 only if both the rows and the channels
    // kept their order.
    EXPECT_EQ(back->Row(1)[0 * 4 + 2], 255);
    // Save isn't expected to create missing folders; it has to report failure.
    EXPECT_FALSE(Png::Save(p, (dir / "no-such-folder" / "x.png").string(), &error));
    std::filesystem::remove_all(dir);
}
