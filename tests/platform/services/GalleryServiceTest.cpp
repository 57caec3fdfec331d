#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/GalleryService.h"
#include "platform/services/TempFolder.h"

namespace fs = std::filesystem;

namespace {
class GalleryServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = temp.Path();
        fs::remove_all(root);
        fs::create_directories(root);
        GalleryService::SetPicturesFolder(root.string());
        GalleryService::SetPermission(GalleryPermission::Granted);
        GalleryService::SetDialogAnswer(GalleryDialogAnswer::Grant);
    }
    void TearDown() override {
        GalleryService::SetPicturesFolder({});
        GalleryService::SetPermission(GalleryPermission::Granted);
        fs::remove_all(root);
    }
    static std::string Read(const fs::path& _p) {
        std::ifstream in(_p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder temp;  // its own, so runs side by side do not share files
    fs::path root;
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
};

TEST_F(GalleryServiceTest, PermissionFlow) {
    struct Case {
        GalleryPermission start;
        GalleryDialogAnswer answer;
        GalleryPermission request, after;
    };
    const Case cases[] = {
        {GalleryPermission::Granted, GalleryDialogAnswer::Deny, GalleryPermission::Granted,
         GalleryPermission::Granted},
        {GalleryPermission::Denied, GalleryDialogAnswer::Grant, GalleryPermission::Denied,
         GalleryPermission::Denied},
        {GalleryPermission::Ask, GalleryDialogAnswer::Grant, GalleryPermission::Granted,
         GalleryPermission::Granted},
        {GalleryPermission::Ask, GalleryDialogAnswer::Deny, GalleryPermission::Denied,
         GalleryPermission::Denied},
        {GalleryPermission::Ask, GalleryDialogAnswer::Dismiss, GalleryPermission::Ask,
         GalleryPermission::Ask},
    };
    for (const Case& c : cases) {
        GalleryService::SetPermission(c.start);
        GalleryService::SetDialogAnswer(c.answer);
        EXPECT_EQ(GalleryService::CheckPermission(), c.start);
        EXPECT_EQ(GalleryService::RequestPermission(), c.request);
        EXPECT_EQ(GalleryService::CheckPermission(), c.after);
    }
    EXPECT_FALSE(GalleryService::CanOpenSettings());
}

TEST_F(GalleryServiceTest, SavesIntoTheAlbumAndKeepsAnEarlierFileOfTheSameName) {
    ASSERT_TRUE(GalleryService::SaveImage(png, "Pictures/Dress Up Studio", "2025-03-07 14-05-09.png"));
    const fs::path first = root / "Dress Up Studio" / "2025-03-07 14-05-09.png";
    EXPECT_EQ(GalleryService::LastSavedPath(), first.string());
    EXPECT_EQ(Read(first), std::string(png.begin(), png.end()));

    const std::vector<uint8_t> second{0x89, 'P', 'N', 'G', 9};
    ASSERT_TRUE(GalleryService::SaveImage(second, "Pictures/Dress Up Studio", "2025-03-07 14-05-09.png"));
    EXPECT_EQ(Read(first), std::string(png.begin(), png.end()));
    EXPECT_EQ(Read(root / "Dress Up Studio" / "2025-03-07 14-05-09 (2).png"),
              std::string(second.begin(), second.end()));
    // Nothing half-written is left beside them.
    int files = 0;
    for (auto& e : fs::directory_iterator(root / "Dress Up Studio"))
        files += e.path().filename().string()[0] != '.';
    EXPECT_EQ(files, 2);
}

TEST_F(GalleryServiceTest, WithoutPermissionNothingIsWritten) {
    for (GalleryPermission p : {GalleryPermission::Denied, GalleryPermission::Ask}) {
        GalleryService::SetPermission(p);
        EXPECT_FALSE(GalleryService::SaveImage(png, "Album", "a.png"));
    }
    EXPECT_TRUE(fs::is_empty(root));
    GalleryService::SetPermission(GalleryPermission::Granted);
    EXPECT_FALSE(GalleryService::SaveImage(std::vector<uint8_t>{}, "Album", "empty.png"));
    EXPECT_FALSE(fs::exists(root / "Album" / "empty.png"));
}

TEST_F(GalleryServiceTest, AlbumNamesNeverLeaveThePicturesFolder) {
    struct Case {
        const char* album;
        const char* folder;  // under the Pictures folder
    };
    const Case cases[] = {
        {"Dress Up Studio", "Dress Up Studio"},
        {"Pictures/Dress Up Studio", "Dress Up Studio"},
        {"../../etc", "etc"},
        {"/abs/path", "abs/path"},
        {"..", ""},
        {"a/./b", "a/b"},
        {"a\\..\\b", "a/b"},
        {"...hidden", "hidden"},
        {"bad:name*?", "bad_name__"},
        {"tab\there", "tab_here"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const fs::path expected = c.folder[0] ? root / c.folder : root;
        EXPECT_EQ(fs::path(GalleryService::AlbumFolder(c.album)), expected) << c.album;
    }
    // A file name cannot climb either.
    ASSERT_TRUE(GalleryService::SaveImage(png, "x", "../../escape.png"));
    EXPECT_TRUE(fs::exists(root / "x" / "_.._escape.png"));
}

TEST_F(GalleryServiceTest, NamesAreCutOnACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "é";  // two bytes each
    const std::string s = GalleryService::SanitizeName(longName);
    EXPECT_LE(s.size(), 120u);
    EXPECT_EQ(s.size() % 2, 0u);
    EXPECT_EQ(GalleryService::SanitizeName(". ."), "Untitled");
    EXPECT_EQ(GalleryService::SanitizeName("photo é.png"), "photo é.png");
}
}  // namespace
