// Bringing a character back from a photo of the album: which files are offered, how they are read,
// and what the character list looks like afterwards (unchanged whenever the photo is refused).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "PhotoWorld.h"
#include "game/gallery/NameRules.h"
#include "game/photo/MenuImportPhotos.h"
#include "game/photo/PhotoAlbum.h"
#include "game/photo/PhotoCharacter.h"
#include "game/photo/PhotoImport.h"
#include "game/photo/PngTextChunk.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/services/FilePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace {
// Base names the layers that make up a face, Known the ones the panel accepts. "Bluza" is in Known
// alone, so it marks clothes: it is read from a photo but left out of a base character.
const std::set<std::string> Base = {"Character", "Hair"};
const std::set<std::string> Known = {"Character", "Hair", "Bluza"};

// The order of the layers matters to the tests: they reach for Layers[0] to change "Character" and
// for Layers[2] to change "Bluza". Each call makes new layers, so changing one girl leaves another
// one as she was.
SaveCharacter Dressed(const std::string& _name, int _skin) {
    SaveCharacter c;
    c.Name = _name;
    c.Level = 2;
    c.Layers.push_back(std::make_shared<SaveLayer>("Character", _skin, 0));
    c.Layers.push_back(std::make_shared<SaveLayer>("Hair", -1, 3));
    c.Layers.push_back(std::make_shared<SaveLayer>("Bluza", 2, 1));
    return c;
}

// With null the result is a plain PNG without a character in it. A failed encoding is reported
// with EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> PhotoOf(const SaveCharacter* _c) {
    Picture p(30, 40, PixelFormat::RGB24);
    std::vector<uint8_t> png;
    EXPECT_TRUE(Png::Encode(p, png));
    return _c ? PhotoCharacter::Embed(png, *_c) : png;
}

class ImportTest : public PhotoWorld {
  protected:
    fs::path album;
    void SetUp() override {
        PhotoWorld::SetUp();
        album = PhotoAlbum::Folder();
        fs::create_directories(album);
    }
    // A greater age means an older file, and the album sorts by this time.
    void Put(const std::string& _name, const std::vector<uint8_t>& _bytes, int _ageSeconds = 0) {
        // The stream is a temporary, so the file is closed at the end of this statement. The time
        // has to be set after that, or the write itself would replace it.
        std::ofstream(album / _name, std::ios::binary)
            .write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
        fs::last_write_time(album / _name,
                            fs::file_time_type::clock::now() - std::chrono::seconds(_ageSeconds));
    }
    MenuImportPhotos* OpenPanel() {
        SceneObject* o = SceneObject::Create("Import Photos");
        // The panel stays inactive until its fields are filled in, so whatever it does on being
        // activated finds them set. Fields a test sets on the returned panel come after that and
        // must be in place before the frames or calls that use them.
        o->SetActive(false);
        auto* menu = o->AddComponent<MenuImportPhotos>();
        menu->content = SceneObject::Create("Photos", o);
        menu->messageText = SceneObject::Create("Message", o)->AddComponent<Text>();
        menu->photoTemplate = Template<Button>([](SceneObject& _b) {
            SceneObject::Create("Thumbnail", &_b)->AddComponent<Image>();
            return _b.AddComponent<Button>();
        });
        menu->knownLayers = Known;
        menu->baseLayers = Base;
        // Short enough for RunSeconds(0.2f) to pass it, so a test sees the change of scene.
        menu->leaveDelay = 0.1f;
        o->SetActive(true);
        return menu;
    }
    std::string Message(MenuImportPhotos* _m) const { return _m->messageText->text; }
    // The picture is checked on a worker; she is added a few frames later.
    void Settle(MenuImportPhotos* _m) {
        // Each round runs a frame and then sleeps a millisecond, which gives a worker thread real
        // time to finish. The limit of 3000 rounds turns a stuck import into a failure instead of
        // a hang.
        for (int i = 0; i < 3000 && _m->Importing(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(_m->Importing());
    }
};

// With the worker's thread and without it (the single-thread browser build runs its jobs between frames).
class ImportEitherWayTest : public ImportTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ImportTest::SetUp();
        // Set before a test opens its panel, so the thumbnails and the import both run in the
        // chosen way.
        ResourceStore::SetWorkerThread(GetParam());
    }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Worker, ImportEitherWayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& _p) {
                             // These become part of the test's name, where googletest takes only
                             // letters, digits and underscores.
                             return _p.param ? "OnAThread" : "BetweenFrames";
                         });

TEST_F(ImportTest, OffersTheAlbumsPngsNewestFirstAndNothingElse) {
    const auto photo = PhotoOf(nullptr);
    // The ages disagree with the dates in the names on purpose: by name January 3 would be the
    // newest, by file time it is January 2 with 100 seconds. The expected order therefore proves
    // that the file time decides.
    Put("2025-01-01 10-00-00.png", photo, 300);
    Put("2025-01-02 10-00-00.png", photo, 100);
    Put("2025-01-03 10-00-00.PNG", photo, 200);
    Put("notes.txt", photo);
    Put(".2025-01-04 10-00-00.png.part", photo);
    // A folder and a link, both with the right ending: the name alone does not make a photo, and a
    // link is left out even when it leads to a good one in the same album.
    fs::create_directory(album / "folder.png");
    fs::create_symlink(album / "2025-01-01 10-00-00.png", album / "link.png");
    std::vector<std::string> names;
    for (const auto& e : PhotoAlbum::List()) names.push_back(e.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"2025-01-02 10-00-00.png", "2025-01-03 10-00-00.PNG",
                                               "2025-01-01 10-00-00.png"}));
    MenuImportPhotos* menu = OpenPanel();
    EXPECT_EQ(menu->Files(), names);
    // The buttons are numbered from 1 in the order of the list, so three files end at "Photo 3".
    EXPECT_TRUE(FindObject("Photo 1"));
    EXPECT_TRUE(FindObject("Photo 3"));
    EXPECT_FALSE(FindObject("Photo 4"));
}

TEST_F(ImportTest, ReadsOnlyPlainFilesInsideTheAlbum) {
    const auto photo = PhotoOf(nullptr);
    Put("a.png", photo);
    fs::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "secret.png") << "secret";
    fs::create_symlink(folder / "elsewhere" / "secret.png", album / "link.png");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The read
    // must turn it down without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo((album / "pipe.png").c_str(), 0600), 0);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(PhotoAlbum::Read("a.png", bytes, error));
    EXPECT_EQ(bytes, photo);
    // At the first bad name, bytes still holds the content of a.png, so the checks below also show
    // that a failed read empties the buffer.
    for (const char* bad : {"link.png", "pipe.png", "../elsewhere/secret.png", "..", "", "missing.png"}) {
        error.clear();
        EXPECT_FALSE(PhotoAlbum::Read(bad, bytes, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_TRUE(bytes.empty()) << bad;
    }
    // The album itself may not be a link to somewhere else either.
    fs::remove_all(album);
    // The file secret.png is a plain one this time, so the link in place of the album is the only
    // reason to refuse it.
    fs::create_directory_symlink(folder / "elsewhere", album);
    EXPECT_FALSE(PhotoAlbum::Read("secret.png", bytes, error));
    EXPECT_TRUE(PhotoAlbum::List().empty());
}

TEST_F(ImportTest, AddsHerAsFinishedAndHerFaceOnlyWhenItIsNew) {
    SaveCharacters list;
    int saves = 0;
    auto save = [&] { ++saves; };
    PhotoImport::Outcome o = PhotoImport::Add(list, Dressed("Ana", 1), Base, save);
    EXPECT_TRUE(o.added);
    EXPECT_TRUE(o.addedBase);
    ASSERT_EQ(list.BaseCharacters.size(), 1u);
    EXPECT_EQ(list.BaseCharacters[0]->Layers.size(), 2u) << "face and make-up only";
    // A base character carries -1 as her level, whatever level the finished girl has.
    EXPECT_EQ(list.BaseCharacters[0]->Level, -1);
    // The same face in other clothes: a second finished character, no second base.
    SaveCharacter again = Dressed("Ana", 1);
    // Only the clothes differ now. That is enough for a new finished character, while the base
    // layers still match the stored face.
    again.Layers[2]->Color = 5;
    o = PhotoImport::Add(list, again, Base, save);
    EXPECT_FALSE(o.addedBase);
    EXPECT_EQ(list.FullCharacters.size(), 2u);
    EXPECT_EQ(list.BaseCharacters.size(), 1u);
    EXPECT_EQ(saves, 2);
    // She is a finished girl already (her name is not in the photo): nothing added, nothing written.
    for (const char* name : {"Ana", ""}) {
        // Both tries match the first girl in the list, hence index 0 and not the one with the
        // other colour. An empty name matches too, and the message takes the name from the stored
        // girl.
        o = PhotoImport::Add(list, Dressed(name, 1), Base, save);
        EXPECT_FALSE(o.added) << name;
        EXPECT_EQ(o.existing, 0) << name;
        EXPECT_EQ(o.message, "Ana is in your studio already!");
    }
    EXPECT_EQ(list.FullCharacters.size(), 2u);
    EXPECT_EQ(saves, 2);
    // A list that can't be written keeps nothing of the attempt.
    o = PhotoImport::Add(list, Dressed("Mia", 4), Base, [] { throw std::runtime_error("disk full"); });
    // Skin 4 would have been a new face as well, so both lists had something to take back when
    // saving threw. The exception does not leave Add; the caller learns of it from the outcome.
    EXPECT_FALSE(o.added);
    EXPECT_EQ(list.FullCharacters.size(), 2u);
    EXPECT_EQ(list.BaseCharacters.size(), 1u);
}

TEST_P(ImportEitherWayTest, PickingAPhotoBringsHerBackOrSaysWhyNot) {
    const SaveCharacter ana = Dressed("Ana", 1);
    std::vector<uint8_t> damaged = PhotoOf(&ana);
    // Turning over all bits is sure to change the byte, and the length of the file stays the same.
    damaged[damaged.size() / 2] ^= 0xff;
    SaveCharacter stranger = ana;
    // This needs a copied character to have layers of her own. If they were shared, "Tail" would
    // end up in ana too, and good.png, made below, would be refused.
    stranger.Layers[0]->ID = "Tail";
    // The ages fix the buttons: good.png with 10 seconds is "Photo 1", stranger.png "Photo 4" and
    // junk.png "Photo 5".
    Put("good.png", PhotoOf(&ana), 10);
    Put("plain.png", PhotoOf(nullptr), 20);
    Put("damaged.png", damaged, 30);
    Put("stranger.png", PhotoOf(&stranger), 40);
    Put("junk.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, 50);
    MenuImportPhotos* menu = OpenPanel();
    menu->unreadableSprite = std::make_shared<Sprite>();
    // Thumbnails decode on a worker, one after another, newest first.
    auto thumbnail = [](const char* _photo) {
        return FindObject(_photo)->FindDescendant("Thumbnail")->GetComponent<Image>();
    };
    // The oldest photo is decoded last, so once it has a sprite the others have theirs.
    for (int i = 0; i < 3000 && !thumbnail("Photo 5")->sprite; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(thumbnail("Photo 1")->sprite);
    EXPECT_EQ(thumbnail("Photo 1")->sprite->picture->width, 30) << "small already: kept as it is";
    // This photo's picture is fine; it is the character inside that the game does not know.
    EXPECT_NE(thumbnail("Photo 4")->sprite, menu->unreadableSprite);
    EXPECT_EQ(thumbnail("Photo 5")->sprite, menu->unreadableSprite) << "junk.png";
    struct Refused {
        const char* file;
        const char* says;
    };
    for (const Refused& r :
         {Refused{"plain.png", "carries no character"}, Refused{"damaged.png", "damaged"},
          Refused{"stranger.png", "does not know"}, Refused{"gone.png", "cannot be opened"}}) {
        // The refusal comes from the call itself, so there is nothing to wait for. Both lists must
        // still be empty after each file.
        EXPECT_FALSE(menu->Import(r.file)) << r.file;
        EXPECT_NE(Message(menu).find(r.says), std::string::npos) << r.file << ": " << Message(menu);
        EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty()) << r.file;
        EXPECT_TRUE(GameData::CharacterList->BaseCharacters.empty()) << r.file;
    }
    EXPECT_FALSE(fs::exists(folder / "data" / "characters.xml")) << "nothing written for a refusal";

    FindObject("Photo 1")->GetComponent<Button>()->Invoke();  // the newest: good.png
    Settle(menu);
    EXPECT_EQ(Message(menu), "She is back in your studio!") << "unnamed: the photo left her name out";
    // Loaded from the file again, which shows that she was written and not just kept in memory.
    const auto saved = SaveCharacters::Load();
    ASSERT_EQ(saved->FullCharacters.size(), 1u);
    SaveCharacter unnamed = ana;
    unnamed.Name.clear();
    EXPECT_TRUE(saved->FullCharacters[0]->SameAs(unnamed));
    EXPECT_EQ(saved->BaseCharacters.size(), 1u);
    // Longer than the panel's leave delay of 0.1 seconds.
    RunSeconds(0.2f);
    EXPECT_EQ(transitionsTo, (std::vector<std::string>{"Photo Room"})) << "the studio opens on her";
    EXPECT_EQ(SceneData::photoRoomOpensAt, -1) << "on the newest";

    // The same photo again opens her instead of a copy.
    menu = OpenPanel();
    // True although nothing is added: the photo was accepted, and the girl it shows is found in
    // the list once the import has settled.
    EXPECT_TRUE(menu->Import("good.png"));
    Settle(menu);
    EXPECT_EQ(Message(menu), "She is in your studio already!");
    EXPECT_EQ(SaveCharacters::Load()->FullCharacters.size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(transitionsTo, (std::vector<std::string>{"Photo Room", "Photo Room"}));
    // Her place in the list this time, where -1 above stood for the newest.
    EXPECT_EQ(SceneData::photoRoomOpensAt, 0);
    // This is static and would carry over into the next test.
    SceneData::photoRoomOpensAt = -1;
}

TEST_F(ImportTest, TheSystemsFilePickerIsArmedWhileItsControlShowsAndItsFileComesIn) {
    // One entry for each call of the armer: the control's rectangle, or nullopt when the picker is
    // disarmed.
    std::vector<std::optional<Rect>> armed;
    FilePicker::SetArmer([&](const Rect* _bounds, size_t _limit) {
        armed.push_back(_bounds ? std::optional<Rect>(*_bounds) : std::nullopt);
        // The size limit counts only when there is a rectangle to arm.
        EXPECT_TRUE(!_bounds || _limit == PhotoAlbum::MaxPhotoBytes);
    });
    MenuImportPhotos* menu = OpenPanel();
    SceneObject* pick = SceneObject::Create("Pick File", menu->Owner());
    // Gives the control an area, as the test expects a width and height above zero.
    pick->Rect().extraSize = {200, 100};
    menu->pickButton = pick->AddComponent<Button>();
    Frames(2);
    ASSERT_EQ(armed.size(), 1u) << "told once while it stays put";
    EXPECT_TRUE(armed[0] && armed[0]->width > 0 && armed[0]->height > 0);
    pick->SetActive(false);
    Frames(1);
    EXPECT_EQ(armed.back(), std::nullopt) << "a hidden control opens nothing";
    pick->SetActive(true);
    Frames(1);
    EXPECT_TRUE(armed.back());

    // What the player picked goes through the album's checks; an unreadable pick says why.
    FilePicker::Deliver({"big.png", {}, "it is too large to be one of our photos"});
    Frames(1);
    EXPECT_NE(Message(menu).find("too large"), std::string::npos) << Message(menu);
    // An empty error text means that the bytes are to be judged like those of an album file.
    FilePicker::Deliver({"plain.png", PhotoOf(nullptr), ""});
    Frames(1);
    EXPECT_NE(Message(menu).find("carries no character"), std::string::npos) << Message(menu);
    const SaveCharacter ana = Dressed("Ana", 1);
    FilePicker::Deliver({"ana.png", PhotoOf(&ana), ""});
    Frames(1);
    EXPECT_TRUE(menu->Importing());
    // Disarmed although the control is still active: a running import is a reason of its own.
    EXPECT_EQ(armed.back(), std::nullopt) << "no second pick while she comes in";
    Settle(menu);
    ASSERT_EQ(SaveCharacters::Load()->FullCharacters.size(), 1u);
    EXPECT_EQ(SaveCharacters::Load()->FullCharacters[0]->Level, 2);
    SceneObject::Destroy(menu->Owner());
    Frames(1);
    // Destroying the panel disarms the picker too, so no pick can arrive for a panel that is gone.
    EXPECT_EQ(armed.back(), std::nullopt);
    // The armer writes to a local of this test and must not outlive it.
    FilePicker::SetArmer(nullptr);
}

TEST_F(ImportTest, APhotoOfAGirlTheGameCouldNeverSaveIsRefusedAndANameIsCleaned) {
    struct Case {
        const char* file;
        int level;
        int bluzaColor;
        const char* says;  // nullptr: she comes in
    };
    // The limits set on the panel below are counts, so the highest value allowed is one less: with
    // 7 levels, 6 comes in and 7 does not, and with 8 for "Bluza", 7 comes in and 8 does not. The
    // good photo stands last because each refusal is checked against an empty list.
    const Case cases[] = {
        {"job50.png", 50, 1, "unknown job (50)"},
        {"job7.png", 7, 1, "unknown job (7)"},
        {"item9999.png", 2, 9999, "\"Bluza\" has values the game does not have"},
        {"item8.png", 2, 8, "\"Bluza\" has values the game does not have"},
        {"last.png", 6, 7, nullptr},
    };
    for (const Case& c : cases) {
        // Far too long and with spaces at the end, to show what becomes of a name that no text
        // field has cut.
        SaveCharacter girl = Dressed(std::string(5000, 'W') + "  ", 1);
        girl.Level = c.level;
        girl.Layers[2]->Color = c.bluzaColor;
        // Photos of older versions carried a name in their record.
        std::vector<uint8_t> png = PhotoOf(nullptr);
        // The record is put in by hand because PhotoCharacter::Embed leaves the name out, and the
        // name is what this test needs.
        Put(c.file, PngTextChunk::Insert(png, PhotoCharacter::Keyword, [&] {
                SaveCharacters one;
                one.FullCharacters.push_back(std::make_shared<SaveCharacter>(girl));
                return one.ToXml();
            }()));
    }
    MenuImportPhotos* menu = OpenPanel();
    menu->valueLimits = {{"Character", 3}, {"Hair", 9}, {"Bluza", 8}};
    menu->levelCount = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const bool added = menu->Import(c.file);
        Settle(menu);
        EXPECT_EQ(added, c.says == nullptr) << Message(menu);
        if (c.says) {
            EXPECT_NE(Message(menu).find(c.says), std::string::npos) << Message(menu);
            EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty());
        }
    }
    const auto saved = SaveCharacters::Load();
    ASSERT_EQ(saved->FullCharacters.size(), 1u);
    // Of the 5000 letters only the first MaxLength are left, and the base character made from her
    // gets the same shortened name.
    EXPECT_EQ(saved->FullCharacters[0]->Name, std::string(NameRules::MaxLength, 'W'));
    EXPECT_EQ(saved->BaseCharacters[0]->Name, std::string(NameRules::MaxLength, 'W'));
}

TEST_F(ImportTest, APhotoFarLargerThanAScreenIsNeverDecoded) {
    // A small photo of hers whose header claims 16384 x 16384 (the checksum made to match).
    const SaveCharacter ana = Dressed("", 1);
    std::vector<uint8_t> huge = PhotoOf(&ana);
    // In a PNG the width starts at byte 16 and the height at byte 20, after the signature and the
    // header chunk's length and type. Both are four bytes with the highest first, so 00 00 40 00
    // is 16384.
    for (size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x40;
        huge[at + 3] = 0;
    }
    // The checksum covers the chunk's type and its data, 4 + 13 = 17 bytes from byte 12, and is
    // stored right behind them at byte 29. Without this the photo would be refused as damaged and
    // its size would not be tested.
    const uint32_t crc = PngTextChunk::Crc32(huge.data() + 12, 17);
    // Highest byte first: k = 0 shifts by 24, k = 3 by 0.
    for (int k = 0; k < 4; ++k) huge[29 + static_cast<size_t>(k)] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    Put("huge.png", huge);
    MenuImportPhotos* menu = OpenPanel();
    menu->unreadableSprite = std::make_shared<Sprite>();
    Image* thumbnail = FindObject("Photo 1")->FindDescendant("Thumbnail")->GetComponent<Image>();
    for (int i = 0; i < 200 && !thumbnail->sprite; ++i) Frames(1);
    // The thumbnail has to obey the size limit as well, since it decodes the same file.
    EXPECT_EQ(thumbnail->sprite, menu->unreadableSprite);
    EXPECT_FALSE(menu->Import("huge.png"));
    EXPECT_NE(Message(menu).find("far larger than a photo of the game (16384 x 16384)"), std::string::npos)
        << Message(menu);
    EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty());
}

TEST_F(ImportTest, AnEmptyAlbumSaysHowToGetPhotos) {
    // The folder itself is missing here, not just empty, and the panel must cope with that.
    fs::remove_all(album);
    MenuImportPhotos* menu = OpenPanel();
    EXPECT_TRUE(menu->Files().empty());
    EXPECT_EQ(Message(menu), MenuImportPhotos::NoPhotosText);
}

TEST(PhotoThumbnail, ShrinksByAveragingAndKeepsTheShape) {
    Picture p(8, 4, PixelFormat::RGB24);
    // Sets the first channel to 0 in the left half and 200 in the right. Shrinking 8 x 4 to a
    // width of 2 averages blocks of 4 x 4, and the edge at x = 4 falls between two blocks, so the
    // expected values are exact.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) p.Row(y)[x * 3] = x < 4 ? 0 : 200;
    PicturePtr small = MenuImportPhotos::Shrink(p, 2);
    ASSERT_EQ(small->width, 2);
    ASSERT_EQ(small->height, 1);
    EXPECT_EQ(small->Row(0)[0], 0);
    // The source has three bytes per pixel, the result four: byte 4 is the first channel of the
    // second pixel, and byte 3 the alpha of the first.
    EXPECT_EQ(small->Row(0)[4], 200);
    EXPECT_EQ(small->Row(0)[3], 255) << "opaque";
}
