// The character a photo carries: the PNG text chunk and the record inside it, and every way a photo
// from outside can be wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/photo/PhotoCharacter.h"
#include "game/photo/PngTextChunk.h"
#include "platform/assets/Png.h"

namespace {
// Builds small PNG files in memory and checks that a character put into one comes back, or that
// the reader says why it does not. SmallPng and Her supply picture and character, and
// PhotoCharacter::Embed joins them. MakeChunk, OurBody and WithChunkAfterHeader lay chunks by hand
// where a file must be wrong in one chosen way. Known holds the layer names passed to Extract,
// which refuses a record naming another. The last test exercises PngTextChunk alone.
const std::set<std::string> Known = {"Character", "Hair", "Bluza", "Bluza Coat", "Blush"};

std::vector<uint8_t> SmallPng() {
    Picture p(4, 3, PixelFormat::RGB24);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> out;
    EXPECT_TRUE(Png::Encode(p, out));
    return out;
}

SaveCharacter Her() {
    SaveCharacter c;
    c.Name = "Ana & \"Mia\" <3>";
    c.Level = 3;
    c.Layers.push_back(std::make_shared<SaveLayer>("Character", 2, 0));
    c.Layers.push_back(std::make_shared<SaveLayer>("Hair", -1, 4));
    c.Layers.push_back(std::make_shared<SaveLayer>("Bluza", 3, 1));
    c.Layers.push_back(std::make_shared<SaveLayer>("Blush", 5, -1));
    return c;
}

uint32_t U32(const uint8_t* _p) {
    // PNG numbers are big-endian. The braces widen each byte to 32 unsigned bits first; a byte of
    // 0x80 or more, shifted by 24 as a plain int, would reach the sign bit.
    return (uint32_t{_p[0]} << 24) | (uint32_t{_p[1]} << 16) | (uint32_t{_p[2]} << 8) | _p[3];
}
void PutU32(uint8_t* _p, uint32_t _v) {
    for (int i = 0; i < 4; ++i) _p[i] = static_cast<uint8_t>(_v >> (24 - 8 * i));
}
// Offset of the first chunk of _type (its length field).
size_t ChunkAt(const std::vector<uint8_t>& _png, const char* _type) {
    // Starts behind the 8-byte signature. A chunk is its body plus 12 bytes of length, type and
    // checksum, so the 13-byte header body at 8 leads to the next chunk at 33.
    for (size_t at = 8; at + 12 <= _png.size(); at += 12 + U32(&_png[at]))
        if (std::memcmp(&_png[at + 4], _type, 4) == 0) return at;
    // The signature lies at 0, so no chunk can start there and 0 can mean not found.
    return 0;
}
// Builds a chunk with a correct checksum.
std::vector<uint8_t> MakeChunk(const char* _type, const std::string& _body) {
    std::vector<uint8_t> c(8 + _body.size() + 4);
    PutU32(c.data(), static_cast<uint32_t>(_body.size()));
    std::memcpy(&c[4], _type, 4);
    std::memcpy(&c[8], _body.data(), _body.size());
    // The checksum covers type and body but not the length, hence the start at 4 and the 4 extra
    // bytes.
    PutU32(&c[8 + _body.size()], PngTextChunk::Crc32(&c[4], _body.size() + 4));
    return c;
}
std::vector<uint8_t> WithChunkAfterHeader(std::vector<uint8_t> _png, const std::vector<uint8_t>& _chunk) {
    _png.insert(_png.begin() + 33, _chunk.begin(), _chunk.end());  // signature 8 + header chunk 25
    return _png;
}
std::string OurBody(const std::string& _text) {
    // The five zero bytes end the keyword, mark the text uncompressed, give method 0, and end an
    // empty language tag and an empty translated keyword. Without the count of 5 the string would
    // stop at its first zero.
    return std::string(PhotoCharacter::Keyword) + std::string("\0\0\0\0\0", 5) + _text;
}
}  // namespace

TEST(PhotoChunk, CarriesHerThroughThePngAndEveryViewerStillSeesThePicture) {
    const std::vector<uint8_t> png = SmallPng();
    const std::vector<uint8_t> carried = PhotoCharacter::Embed(png, Her());
    ASSERT_GT(carried.size(), png.size());
    PicturePtr shown = Png::Decode(carried.data(), carried.size());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 4);
    EXPECT_EQ(shown->height, 3);

    PhotoCharacter::Result r = PhotoCharacter::Extract(carried.data(), carried.size(), Known);
    ASSERT_TRUE(r.character) << r.message;
    SaveCharacter unnamed = Her();
    ASSERT_FALSE(unnamed.Name.empty());
    unnamed.Name.clear();
    EXPECT_TRUE(r.character->SameAs(unnamed)) << "her look and job, not the name typed for her";
    // "Mia" holds nothing XML would escape, so a plain search finds it; the full name could be
    // present in escaped form and be missed.
    const std::string bytes(carried.begin(), carried.end());
    EXPECT_EQ(bytes.find("Mia"), std::string::npos) << "the name is nowhere in the file";

    // Carrying another character replaces the first instead of adding a second record.
    SaveCharacter other = Her();
    other.Level = 5;
    // Starts from the photo that already has a record. A second one beside it would make Extract
    // refuse the file, as the two records case below shows.
    const std::vector<uint8_t> again = PhotoCharacter::Embed(carried, other);
    r = PhotoCharacter::Extract(again.data(), again.size(), Known);
    ASSERT_TRUE(r.character) << r.message;
    EXPECT_EQ(r.character->Level, 5);
}

TEST(PhotoChunk, RefusesEveryDamagedOrForeignPhotoWithAReason) {
    const std::vector<uint8_t> png = SmallPng();
    const std::vector<uint8_t> good = PhotoCharacter::Embed(png, Her());
    const std::string record = PhotoCharacter::Record(Her());
    // Edits the first match in a valid record and gives the chunk a fresh checksum, so the file is
    // sound as a PNG and the refusal has to come from reading the record.
    auto replaceRecord = [&](std::string _from, std::string _to) {
        std::string text = record;
        const size_t at = text.find(_from);
        EXPECT_NE(at, std::string::npos) << _from;
        text.replace(at, _from.size(), _to);
        return WithChunkAfterHeader(png, MakeChunk("iTXt", OurBody(text)));
    };
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no character", [&] { return png; }, "carries no character"},
        {"not a PNG", [&] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}; },
         "not a PNG"},
        {"empty file", [] { return std::vector<uint8_t>{}; }, "not a PNG"},
        {"cut short", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2); },
         "damaged"},
        {"no end chunk", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 12); }, "damaged"},
        {"flipped byte in the record",
         [&] {
             auto b = good;
             b[ChunkAt(b, "iTXt") + 8 + 40] ^= 0x20;
             return b;
         },
         "checksum"},
        {"flipped byte in the picture data",
         [&] {
             auto b = good;
             // Offset 9 is the second byte of the chunk's body. The stored checksum stays as it
             // was, so the reader has to check the picture's chunks and not just its own.
             b[ChunkAt(b, "IDAT") + 9] ^= 0x01;
             return b;
         },
         "checksum"},
        {"length past the end",
         [&] {
             auto b = good;
             // Still under the 2^31 limit PNG sets for a length, so what is wrong is only that it
             // passes the end of the file.
             PutU32(&b[ChunkAt(b, "iTXt")], 0x7ffffff0u);
             return b;
         },
         "longer than the file"},
        {"oversized record",
         [&] {
             return WithChunkAfterHeader(
                 png, MakeChunk("iTXt", OurBody(std::string(PngTextChunk::MaxTextBytes + 1000, 'x'))));
         },
         "too large"},
        {"compressed record",
         [&] {
             // The second of the five bytes is the compression flag, here 1.
             std::string body = std::string(PhotoCharacter::Keyword) + std::string("\0\1\0\0\0", 5) + "xyz";
             return WithChunkAfterHeader(png, MakeChunk("iTXt", body));
         },
         "not in the form"},
        {"record without its tag fields",
         [&] {
             return WithChunkAfterHeader(png, MakeChunk("iTXt", std::string(PhotoCharacter::Keyword) + '\0'));
         },
         "not in the form"},
        {"two records",
         [&] {
             auto b = WithChunkAfterHeader(png, MakeChunk("iTXt", OurBody(record)));
             return WithChunkAfterHeader(b, MakeChunk("iTXt", OurBody(record)));
         },
         "two character records"},
        {"not XML", [&] { return WithChunkAfterHeader(png, MakeChunk("iTXt", OurBody("hello <"))); },
         "cannot be read"},
        {"entity declaration",
         [&] {
             // Without the declaration this empty collection would be refused with "exactly one",
             // so the expected reason shows the document type is turned down first.
             return WithChunkAfterHeader(
                 png, MakeChunk("iTXt", OurBody("<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY x SYSTEM "
                                                "\"file:///etc/passwd\">]><CharacterCollection/>")));
         },
         "document type"},
        {"no character in the record",
         [&] { return WithChunkAfterHeader(png, MakeChunk("iTXt", OurBody("<CharacterCollection />"))); },
         "exactly one"},
        {"unknown layer", [&] { return replaceRecord("ID=\"Hair\"", "ID=\"Tail\""); }, "does not know"},
        {"layer twice", [&] { return replaceRecord("ID=\"Hair\"", "ID=\"Character\""); }, "twice"},
        {"value out of range", [&] { return replaceRecord("Index=\"5\"", "Index=\"123456\""); },
         "out of range"},
        {"not a number", [&] { return replaceRecord("Index=\"5\"", "Index=\"five\""); }, "cannot be read"},
        {"unknown job", [&] { return replaceRecord("Level=\"3\"", "Level=\"-1\""); }, "unknown job"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.bytes();
        PhotoCharacter::Result r = PhotoCharacter::Extract(bytes.data(), bytes.size(), Known);
        EXPECT_FALSE(r.character) << c.what;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.what << ": " << r.message;
    }
}

TEST(PhotoChunk, WritesOnlyWhatPngAllows) {
    const std::vector<uint8_t> png = SmallPng();
    // A refused insert returns an empty vector. PNG allows keywords of 1 to 79 bytes, so lengths 0
    // and 80 lie just outside at either end.
    EXPECT_TRUE(PngTextChunk::Insert(png, "", "x").empty());
    EXPECT_TRUE(PngTextChunk::Insert(png, std::string(80, 'k'), "x").empty());
    EXPECT_TRUE(PngTextChunk::Insert(png, "bad\nkey", "x").empty());
    EXPECT_TRUE(PngTextChunk::Insert(png, "key", std::string(PngTextChunk::MaxTextBytes + 1, 'x')).empty());
    EXPECT_TRUE(PngTextChunk::Insert({1, 2, 3}, "key", "x").empty());
    // A chunk of another keyword is someone else's: left alone and not read as ours.
    const auto other = PngTextChunk::Insert(png, "Comment", "hello");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(PngTextChunk::Read(other.data(), other.size(), "Comment").text, "hello");
    EXPECT_EQ(PngTextChunk::Read(other.data(), other.size(), "Other").status,
              PngTextChunk::ReadStatus::Missing);
    // The checksum is PNG's own (the header chunk of every PNG checks with it).
    const size_t ihdr = ChunkAt(png, "IHDR");
    // The checksum covers 17 bytes, 4 of type and 13 of body, and is stored 21 bytes into the
    // chunk, behind the 4 of length and those 17.
    EXPECT_EQ(PngTextChunk::Crc32(&png[ihdr + 4], 17), U32(&png[ihdr + 21]));
}
