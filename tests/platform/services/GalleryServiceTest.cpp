/*
 * Checks saving photos into albums below the Pictures folder: the permission states, the cleaning
 * of album and file names, the choice of a free name and the removal of unfinished files. A save
 * needs granted permission, a usable Pictures folder and an album that is not a link. The folder,
 * the permission and the simulated dialog answer are shared state of GalleryService, so the
 * fixture sets all three before each test. Every test writes below its own temporary root, which
 * plays the part of the Pictures folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/services/Files.h"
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
        // An empty folder ends the override, so the location comes from the environment again.
        GalleryService::SetPicturesFolder({});
        GalleryService::SetPermission(GalleryPermission::Granted);
        fs::remove_all(root);
    }
    // Gives an empty string for a file that can't be opened, so a missing photo fails the
    // comparison with png.
    static std::string Read(const fs::path& _p) {
        std::ifstream in(_p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder temp;  // its own, so runs side by side do not share files
    fs::path root;
    // Not a complete image: SaveImage is expected to store the bytes as they come.
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
};

TEST_F(GalleryServiceTest, PermissionFlow) {
    // The dialog answer counts only in the Ask state: Granted stays granted with Deny prepared,
    // and Denied stays denied with Grant prepared. Dismiss leaves Ask in place, so the user can be
    // asked again.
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
        // Checking reports the state without using the prepared answer; only the request below may
        // change it.
        EXPECT_EQ(GalleryService::CheckPermission(), c.start);
        EXPECT_EQ(GalleryService::RequestPermission(), c.request);
        EXPECT_EQ(GalleryService::CheckPermission(), c.after);
    }
    EXPECT_FALSE(GalleryService::CanOpenSettings());
}

TEST_F(GalleryServiceTest, SavesIntoTheAlbumAndKeepsAnEarlierFileOfTheSameName) {
    ASSERT_TRUE(GalleryService::SaveImage(png, "Pictures/Dress Up Studio", "2025-03-07 14-05-09.png"));
    // The leading "Pictures/" of the album is dropped because root already stands for that folder.
    const fs::path first = root / "Dress Up Studio" / "2025-03-07 14-05-09.png";
    EXPECT_EQ(GalleryService::LastSavedPath(), first.string());
    EXPECT_EQ(Read(first), std::string(png.begin(), png.end()));

    // Different bytes, so the checks can tell which photo ended up under which name.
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
    // SetUp prepared a Grant answer, so the refusal in the Ask state also shows that SaveImage
    // doesn't ask by itself.
    for (GalleryPermission p : {GalleryPermission::Denied, GalleryPermission::Ask}) {
        GalleryService::SetPermission(p);
        EXPECT_FALSE(GalleryService::SaveImage(png, "Album", "a.png"));
    }
    // Not even the album folder is made before the permission is known.
    EXPECT_TRUE(fs::is_empty(root));
    GalleryService::SetPermission(GalleryPermission::Granted);
    // Empty image data is refused even with permission.
    EXPECT_FALSE(GalleryService::SaveImage(std::vector<uint8_t>{}, "Album", "empty.png"));
    EXPECT_FALSE(fs::exists(root / "Album" / "empty.png"));
}

TEST_F(GalleryServiceTest, AlbumNamesNeverLeaveThePicturesFolder) {
    struct Case {
        const char* album;
        const char* folder;  // under the Pictures folder
    };
    // Both kinds of slash separate parts, and parts made of dots alone vanish. Leading dots are
    // cut, so "...hidden" becomes "hidden", and each unsuitable character becomes one underscore,
    // so "bad:name*?" becomes "bad_name__".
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
        // root / "" would end in a slash and compare unequal to root, hence the separate case.
        const fs::path expected = c.folder[0] ? root / c.folder : root;
        EXPECT_EQ(fs::path(GalleryService::AlbumFolder(c.album)), expected) << c.album;
    }
    // A file name cannot climb either.
    ASSERT_TRUE(GalleryService::SaveImage(png, "x", "../../escape.png"));
    // In a file name slashes turn into underscores, giving ".._.._escape.png", and the leading
    // dots are cut, leaving "_.._escape.png".
    EXPECT_TRUE(fs::exists(root / "x" / "_.._escape.png"));
}

TEST_F(GalleryServiceTest, PlantedLinksAreNeverWrittenThrough) {
    const fs::path album = root / "Dress Up Studio";
    fs::create_directories(album);
    const fs::path victim = root / "characters.xml";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(victim) << "every girl";
    // Another app with storage access plants links where a save would write.
    fs::create_symlink(victim, album / ".2025-03-07 14-05-09.png.part");
    fs::create_symlink(victim, album / "2025-03-07 14-05-09.png");
    ASSERT_TRUE(GalleryService::SaveImage(png, "Pictures/Dress Up Studio", "2025-03-07 14-05-09.png"));
    EXPECT_EQ(Read(victim), "every girl");
    // The link occupies the wanted name, so the save treats it as taken and moves on to "(2)"
    // instead of replacing or following it.
    EXPECT_EQ(GalleryService::LastSavedPath(), (album / "2025-03-07 14-05-09 (2).png").string());
    EXPECT_EQ(Read(album / "2025-03-07 14-05-09 (2).png"), std::string(png.begin(), png.end()));

    // An album folder that is a link would put photos outside the Pictures folder: refused.
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, root / "Linked Album");
    // Refused as a whole, so the folder behind the link must stay empty.
    EXPECT_FALSE(GalleryService::SaveImage(png, "Pictures/Linked Album", "a.png"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(GalleryServiceTest, RelativePicturesFolderIsNotUsed) {
    // Ends the override from SetUp; otherwise the variables would not be looked at.
    GalleryService::SetPicturesFolder({});
    const std::string home = (root / "home").string();
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    const char* oldHome = std::getenv("HOME");
    // Copied before setenv can invalidate the pointers, which afterwards only tell whether each
    // variable was set.
    const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", "relative/pictures", 1);
    // The relative XDG_PICTURES_DIR is passed over in favour of Pictures below HOME.
    EXPECT_EQ(GalleryService::PicturesFolder(), (fs::path(home) / "Pictures").string());
    ::setenv("XDG_PICTURES_DIR", (root / "xdg").c_str(), 1);
    EXPECT_EQ(GalleryService::PicturesFolder(), (root / "xdg").string());
    ::setenv("HOME", "relative/home", 1);
    ::unsetenv("XDG_PICTURES_DIR");
    // With no absolute path to go by there is no folder at all, and the save fails instead of
    // writing relative to the working directory.
    EXPECT_EQ(GalleryService::PicturesFolder(), "");
    EXPECT_FALSE(GalleryService::SaveImage(png, "Album", "a.png"));
    if (oldXdg) ::setenv("XDG_PICTURES_DIR", keepXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", keepHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(GalleryServiceTest, LeftoversOfKilledSavesAreRemovedOnlyWhenOursAndPlain) {
    const fs::path album = root / "Dress Up Studio";
    fs::create_directories(album);
    const fs::path victim = root / "victim.png";
    std::ofstream(victim) << "keep";
    // The first two are leftovers: a leading dot, an image name, optionally 16 hex digits, then
    // ".part". The others each miss something: ".notes.part" has no ".png" and "holiday.png.part"
    // has no leading dot.
    for (const char* name :
         {".2025-03-07 14-05-09.png.part", ".2025-03-07 14-05-10.png.0123456789abcdef.part",
          "2025-03-07 14-05-11.png", ".nomedia", ".notes.part", "holiday.png.part"})
        std::ofstream(album / name) << "x";
    // This link and the folder below have fitting names but are not plain files, so they must
    // stay.
    fs::create_symlink(victim, album / ".linked.png.part");
    fs::create_directory(album / ".folder.png.part");
    // A save running right now holds its file.
    Files::Temporary running;
    // The descriptor stays open across the clean-up, which marks the file as being written.
    ASSERT_TRUE(Files::CreateTemporary((album / ".2025-03-07 14-05-12.png.").string(), ".part", running));
    EXPECT_EQ(GalleryService::RemoveLeftovers("Pictures/Dress Up Studio"), 2);
    // A set, because a folder is listed in no particular order.
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(album)) left.insert(e.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"2025-03-07 14-05-11.png", ".nomedia", ".notes.part",
                                           "holiday.png.part", ".linked.png.part", ".folder.png.part",
                                           fs::path(running.path).filename()}));
    ::close(running.fd);
    EXPECT_EQ(Read(victim), "keep");
    // Never through an album folder that is a link.
    fs::create_directories(root / "real");
    std::ofstream(root / "real" / ".a.png.part") << "x";
    fs::create_directory_symlink(root / "real", root / "Linked");
    // The file inside has a fitting name, so 0 shows that the linked album itself was refused.
    EXPECT_EQ(GalleryService::RemoveLeftovers("Pictures/Linked"), 0);
    EXPECT_TRUE(fs::exists(root / "real" / ".a.png.part"));
}

TEST_F(GalleryServiceTest, NamesAreCutOnACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "é";  // two bytes each
    // 100 letters of two bytes make 200 bytes, above the limit of 120. An even size means no
    // letter was cut in half, which would leave invalid UTF-8.
    const std::string s = GalleryService::SanitizeName(longName);
    EXPECT_LE(s.size(), 120u);
    EXPECT_EQ(s.size() % 2, 0u);
    EXPECT_EQ(GalleryService::SanitizeName(". ."), "Untitled");
    EXPECT_EQ(GalleryService::SanitizeName("photo é.png"), "photo é.png");
}
}  // namespace
