#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/Png.h"
#include "platform/services/TempFolder.h"

TEST(Png, EncodeDecodeKeepsEveryPixelAtEverySetting) {
    const Png::EncodeOptions settings[] = {{}, {0, 0x08}, {9, 0xF8}, {3, 0x10}, {1, 0x80}};
    for (const Png::EncodeOptions& options : settings)
        for (PixelFormat format : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
            Picture p(5, 3, format);
            for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint8_t>(i * 7 + 1);
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(Png::Encode(p, bytes, options, &error)) << error;
            PicturePtr back = Png::Decode(bytes.data(), bytes.size(), &error);
            ASSERT_TRUE(back) << error;
            ASSERT_EQ(back->width, 5);
            ASSERT_EQ(back->height, 3);
            EXPECT_EQ(back->format, PixelFormat::RGBA32);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    for (int c = 0; c < 4; ++c) {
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
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),  // cut short
    };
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
    std::vector<uint8_t> planted(bytes.begin(), bytes.begin() + 33);
    for (uint8_t b : {0x77, 0x35, 0x94, 0x00}) planted.push_back(b);
    for (char c : std::string("iTXt")) planted.push_back(static_cast<uint8_t>(c));
    planted.insert(planted.end(), 16, 'x');
    for (bool small : {false, true}) {
        std::string error;
        const PicturePtr out = small ? Png::DecodeSmall(planted.data(), planted.size(), 8, &error)
                                     : Png::Decode(planted.data(), planted.size(), &error);
        EXPECT_EQ(out, nullptr);
        EXPECT_NE(error.find("more than the file holds"), std::string::npos) << error;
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
        EXPECT_TRUE(Png::ReadSize(cut.data(), cut.size(), w, h));
        EXPECT_EQ(Png::DecodeSmall(cut.data(), cut.size(), 10, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    int w = 0, h = 0;
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Png::ReadSize(junk, sizeof junk, w, h));
    EXPECT_EQ(Png::DecodeSmall(junk, sizeof junk, 10), nullptr);
}

TEST(Png, SaveWritesAFileThatLoadsBack) {
    TempFolder temp;
    const std::filesystem::path dir = temp.Path();
    Picture p(2, 2, PixelFormat::RGB24);
    p.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Png::Save(p, file, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PicturePtr back = Png::Decode(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Row(1)[0 * 4 + 2], 255);
    EXPECT_FALSE(Png::Save(p, (dir / "no-such-folder" / "x.png").string(), &error));
    std::filesystem::remove_all(dir);
}
