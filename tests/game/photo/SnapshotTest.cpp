// Taking a picture: hiding and showing the controls around one captured frame, the preview, and the
// save into the gallery for each answer the permission can get.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "PhotoWorld.h"
#include "game/cache/Cache.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/gallery/MenuName.h"
#include "game/photo/AppSettings.h"
#include "game/photo/ButtonSnapshot.h"
#include "game/photo/MenuPhoto.h"
#include "game/photo/PhotoCharacter.h"
#include "game/photo/PhotoExport.h"
#include "game/photo/PhotoRoomLoader.h"
#include "game/scenes/MenuSettings.h"
#include "platform/assets/Png.h"
#include "platform/assets/ResourceStore.h"
#include "platform/services/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/Text.h"

namespace {
// Builds the preview as a Template<MenuPhoto> builder does: it receives a bare object, fills it
// and returns the component. KeepAspect must sit on the same object as the photo's Image, since
// the capture test looks it up through PhotoCanvas().
MenuPhoto* BuildPreview(SceneObject& _o) {
    _o.name = "Photo Preview";
    SceneObject* photo = SceneObject::Create("Photo", &_o);
    auto* image = photo->AddComponent<Image>();
    photo->AddComponent<KeepAspect>()->aspectMode = AspectMode::FitInParent;
    SceneObject* save = SceneObject::Create("Save Photo", &_o);
    save->AddComponent<Image>();
    auto* button = save->AddComponent<Button>();
    auto* status = SceneObject::Create("Status", &_o)->AddComponent<Text>();
    auto* menu = _o.AddComponent<MenuPhoto>();
    menu->photoCanvas = image;
    menu->saveButton = button;
    menu->statusText = status;
    return menu;
}

// Fixture with a small canvas: controls and a logo to hide, a permission panel in its holder, and
// the snapshot button in a bar. A fake screen reader supplies the pixels. Snapshot() only asks for
// the picture; the next frame takes it and opens the preview, so tests must run frames between a
// tap and their checks.
class SnapshotTest : public PhotoWorld {
  protected:
    SceneObject* root = nullptr;
    SceneObject* controls = nullptr;
    SceneObject* permissionPanel = nullptr;
    ButtonSnapshot* snapshot = nullptr;
    Image* logo = nullptr;
    // One entry for each screen read, true if the controls or the logo were still visible at that
    // moment.
    std::vector<bool> controlsShownWhenRead;

    void SetUp() override {
        PhotoWorld::SetUp();
        // A fixed time makes the saved file's name predictable: 23:59:59 on this day must give
        // "2025-12-31 23-59-59.png".
        Clock::SetFixedNow(DateTime{2025, 12, 31, 23, 59, 59, 0});
        root = SceneObject::Create("Canvas");
        controls = SceneObject::Create("Controls", root);
        logo = SceneObject::Create("Logo", root)->AddComponent<Image>();
        SceneObject* holder = SceneObject::Create("Permission", root);
        permissionPanel = SceneObject::Create("App Settings", holder);
        // Starts hidden, so a panel found open later was opened by the code under test.
        permissionPanel->SetActive(false);
        holder->AddComponent<AppSettings>();
        SceneObject::Create("Top", root);  // drawn above the permission holder at first
        SceneObject* bar = SceneObject::Create("Bar", root);
        // The button sits one level below the canvas, so the check that the preview's parent is
        // the canvas cannot pass by using the button's own parent.
        snapshot = SceneObject::Create("Snapshot", bar)->AddComponent<ButtonSnapshot>();
        snapshot->photoTemplate = Template<MenuPhoto>(BuildPreview);
        snapshot->objectsToHide = {Ref<SceneObject>(controls)};
        snapshot->imagesToHide = {Ref<Image>(logo)};
        // Replaces the real screen. It counts the read, notes whether the controls were hidden by
        // then, and fills the picture with one grey value that can be recognised again in the
        // saved file.
        ScreenCapture::SetReader([this](int, int, int _w, int _h, uint8_t* _rgb) {
            ++screenReads;
            controlsShownWhenRead.push_back(controls->ActiveSelf() || logo->Enabled());
            // Three bytes per pixel. The cast comes first so that the whole product is computed as
            // size_t; 60 x 100 pixels make 18000 bytes.
            std::fill(_rgb, _rgb + static_cast<size_t>(_w) * _h * 3, uint8_t{90});
            return true;
        });
    }
    void TearDown() override {
        // The clock is shared by the whole program, so a time left fixed would carry over into
        // later tests.
        Clock::SetFixedNow(std::nullopt);
        PhotoWorld::TearDown();
    }
    // Taps and runs the one frame in which the capture happens. The result is the first preview
    // found, so a caller that needs the new one must destroy an older preview beforehand. Null
    // when no preview opened.
    MenuPhoto* TakePicture() {
        snapshot->Snapshot();
        Frames(1);
        return FindFirst<MenuPhoto>();
    }
    // The exporter writes on the main thread once the worker has encoded.
    void WaitForSaves() {
        // Gives up after 2000 rounds of at least a millisecond each, so a stuck save fails the
        // test instead of hanging it. Frames have to run inside the loop, because sleeping alone
        // would not let the main thread do its part.
        for (int i = 0; i < 2000 && PhotoExport::Pending() > 0; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_EQ(PhotoExport::Pending(), 0u);
    }
    // Reads the raw bytes: binary mode avoids newline translation and the stream buffer iterators
    // skip no whitespace. A file that cannot be opened gives an empty vector.
    std::vector<uint8_t> ReadFile(const std::filesystem::path& _path) {
        std::ifstream in(_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Runs its tests twice, with the parameter deciding whether the resource worker has a thread of
// its own.
class SnapshotEitherWayTest : public SnapshotTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        // Set after the common set-up, so nothing done there can override the parameter.
        ResourceStore::SetWorkerThread(GetParam());
    }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Worker, SnapshotEitherWayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& _p) {
                             return _p.param ? "OnAThread" : "BetweenFrames";
                         });

// With the worker's thread and without it (the single-thread browser build writes between frames).
TEST_P(SnapshotEitherWayTest, QuickSavesArriveInOrderAndOneLeftRunningIsStillWritten) {
    auto photo = std::make_shared<Picture>(12, 20, PixelFormat::RGB24);
    std::vector<std::string> heard;
    // Both saves are queued before a frame runs, so the second waits behind the first. The
    // callbacks write to a local vector, which is why the test has to wait for them before it
    // ends.
    for (const char* name : {"first.png", "second.png"})
        PhotoExport::Save(
            photo, nullptr, "Pictures/Quick", name, [&heard](bool _saved, const std::string& _path) {
                heard.push_back(_saved ? std::filesystem::path(_path).filename().string() : "failed");
            });
    WaitForSaves();
    EXPECT_EQ(heard, (std::vector<std::string>{"first.png", "second.png"}));

    // The game ends (or the engine resets) while a photo is being written: it still reaches the album.
    PhotoExport::Save(photo, nullptr, "Pictures/Quick", "third.png", nullptr);
    // No frame has run since the call, so the save must still be pending. Otherwise the reset
    // below would have nothing left to finish.
    ASSERT_EQ(PhotoExport::Pending(), 1u);
    // The file is looked for straight after this, with no frame or wait in between, so the reset
    // itself has to complete the write.
    Engine::Reset();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GalleryService::AlbumFolder("Pictures/Quick")) /
                                        "third.png"));
    EXPECT_EQ(PhotoExport::Pending(), 0u);
}

TEST_F(SnapshotTest, TwoTapsInOneFrameMakeOneCaptureOfAFrameWithoutTheControls) {
    snapshot->Snapshot();
    // The second tap must join the request already waiting: one screen read and one preview are
    // expected below.
    snapshot->Snapshot();
    EXPECT_FALSE(controls->ActiveSelf()) << "hidden at once, before the frame is drawn";
    EXPECT_FALSE(logo->Enabled());
    Frames(1);
    EXPECT_EQ(screenReads, 1);
    // Exactly one read, and neither the controls nor the logo was visible during it.
    EXPECT_EQ(controlsShownWhenRead, std::vector<bool>{false});
    EXPECT_TRUE(controls->ActiveSelf()) << "shown again before the next frame";
    EXPECT_TRUE(logo->Enabled());
    EXPECT_EQ(FindAll<MenuPhoto>().size(), 1u);

    MenuPhoto* preview = FindFirst<MenuPhoto>();
    EXPECT_EQ(preview->Owner()->Parent(), root) << "over the whole screen";
    // The last child is drawn on top of its siblings.
    EXPECT_EQ(preview->Owner()->IndexInParent(), root->ChildCount() - 1);
    ASSERT_TRUE(snapshot->texture);
    EXPECT_EQ(preview->texture, snapshot->texture);
    EXPECT_EQ(snapshot->texture->format, PixelFormat::RGB24);
    EXPECT_EQ(snapshot->texture->width, Screen::Width());
    EXPECT_EQ(snapshot->texture->height, Screen::Height());
    // The screen is 60 x 100, so the width divided by the height gives 0.6.
    EXPECT_FLOAT_EQ(preview->PhotoCanvas()->GetComponent<KeepAspect>()->AspectRatio(), 0.6f);
    ASSERT_TRUE(preview->PhotoCanvas()->sprite);
    EXPECT_EQ(preview->PhotoCanvas()->sprite->rect.Size(), Vec2(60, 100));

    // Tapped again with the first preview still open: the finished capture must not leave the
    // button waiting.
    snapshot->Snapshot();
    Frames(1);
    EXPECT_EQ(screenReads, 2) << "the next tap takes the next picture";
}

TEST_F(SnapshotTest, APictureWaitsForAFaceStillOnItsWay) {
    FixtureLibraries libs;
    // The cache outlives a test, so it is emptied here and again at the end to keep these
    // libraries away from other tests.
    Cache::ResetForTests();
    libs.Add("Libraries/Nose/Nose 1", {1});
    // The name given here lets the end of the test recognise the second nose, whose sprite must be
    // called "t 1".
    libs.Add("Libraries/Nose/Nose 2", {1}, "t !!");
    auto pack = std::make_shared<TextAsset>();
    // Only the second nose is listed for loading on demand; the first is there from the start and
    // can be shown meanwhile.
    pack->text = "Libraries/Nose/Nose 2\n";
    Cache::LoadOnDemand(pack);
    // The library takes several frames to arrive, so a capture that did not wait would be caught
    // at the first frame.
    libs.asyncFrames = 3;
    LayerAtlasReadOnly* nose = nullptr;
    {
        BuildScope scope;
        SceneObject* o = SceneObject::Create("Nose", root);
        o->AddComponent<Image>();
        nose = o->AddComponent<LayerAtlasReadOnly>();
    }
    nose->Initialize(0, 0);
    nose->Initialize(1, 0);  // another nose, read on the worker; the first one stays shown meanwhile
    // Makes sure something really is loading. Without it the test could pass with nothing to wait
    // for.
    ASSERT_TRUE(LayerAtlas::LibrariesArriving());
    snapshot->Snapshot();
    Frames(1);
    EXPECT_EQ(screenReads, 0) << "taken with the nose she no longer has";
    // Stops at the first capture and allows four more frames at most, so a picture that never
    // comes is a failure and not an endless loop.
    for (int i = 0; i < 4 && screenReads == 0; ++i) Frames(1);
    EXPECT_EQ(screenReads, 1);
    EXPECT_FALSE(LayerAtlas::LibrariesArriving());
    ASSERT_TRUE(nose->CurrentSprite());
    EXPECT_EQ(nose->CurrentSprite()->name, "t 1");
    EXPECT_TRUE(FindFirst<MenuPhoto>());
    Cache::ResetForTests();
}

TEST_F(SnapshotTest, ClosesOpenSettingsAndNameMenusAndToolsYetStillOpensThePreview) {
    SceneObject* settings = SceneObject::Create("Settings", root);
    settings->AddComponent<MenuSettings>();
    SceneObject* naming = SceneObject::Create("Name Menu", root);
    naming->AddComponent<MenuName>();
    // A Ref turns false once its object is destroyed, while the plain pointer would be left
    // dangling.
    Ref<SceneObject> namingRef(naming);
    // Placed beside the button but not entered in objectsToHide, so Snapshot() has to find it by
    // itself.
    SceneObject* panel = SceneObject::Create("Item Panel", snapshot->Owner()->Parent());
    panel->AddComponent<ToolPanelFeatures>();
    Ref<SceneObject> settingsRef(settings);
    snapshot->Snapshot();
    EXPECT_FALSE(panel->ActiveSelf()) << "item panels beside the button are hidden too";
    Frames(1);
    // The menus are gone for good, whereas the item panel was hidden for the capture and comes
    // back.
    EXPECT_FALSE(settingsRef);
    EXPECT_FALSE(namingRef);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(FindFirst<MenuPhoto>());
    // And while the preview is open a new settings menu steps aside.
    SceneObject* again = SceneObject::Create("Settings", root);
    again->AddComponent<MenuSettings>();
    SceneObject* namingAgain = SceneObject::Create("Name Menu", root);
    namingAgain->AddComponent<MenuName>();
    Ref<SceneObject> againRef(again), namingAgainRef(namingAgain);
    Frames(2);
    EXPECT_FALSE(againRef);
    EXPECT_FALSE(namingAgainRef);
}

TEST_F(SnapshotTest, PhotoRoomNamePlateOfAnUnnamedCharacterStaysHiddenAfterTheCapture) {
    AddCharacters(1);
    // An empty name is what makes the loader hide the plate.
    GameData::CharacterList->FullCharacters[0]->Name = "";
    SceneObject* plate = SceneObject::Create("Name Plate", root);
    auto* name = SceneObject::Create("Name", plate)->AddComponent<Text>();
    SceneObject* loaderObject = SceneObject::Create("Loader");
    // Kept inactive while it is put together, so loadOnStart and nameText are set before the
    // loader starts working.
    loaderObject->SetActive(false);
    loaderObject->AddComponent<LayerAtlasLoader>()->loadOnStart = false;
    auto* browser = loaderObject->AddComponent<PhotoRoomLoader>();
    browser->nameText = name;
    loaderObject->SetActive(true);
    Frames(1);
    ASSERT_FALSE(plate->ActiveSelf());
    // Being on the list, the plate would be shown again after the capture if the empty name were
    // not taken into account.
    snapshot->objectsToHide.emplace_back(plate);
    TakePicture();
    EXPECT_FALSE(plate->ActiveSelf());
    // The same plate must now come back, which shows that the name is looked at anew for each
    // capture.
    GameData::CharacterList->FullCharacters[0]->Name = "Ana";
    TakePicture();
    EXPECT_TRUE(plate->ActiveSelf());
}

TEST_F(SnapshotTest, SavesForEachPermissionAnswer) {
    struct Case {
        GalleryPermission state;
        GalleryDialogAnswer answer;
        // What SaveImage() returns, whether a file reaches the album, and whether the permission
        // panel opens.
        bool returned, saved, panel;
    };
    // Dismissing the question saves nothing and leaves the panel closed; a refusal, new or old,
    // opens it. In the last case the dialog would grant, so the panel also shows that an earlier
    // refusal is not asked about again.
    const Case cases[] = {
        // Granted: saved without asking (the dialog would deny).
        {GalleryPermission::Granted, GalleryDialogAnswer::Deny, true, true, false},
        {GalleryPermission::Ask, GalleryDialogAnswer::Grant, true, true, false},
        {GalleryPermission::Ask, GalleryDialogAnswer::Dismiss, false, false, false},
        {GalleryPermission::Ask, GalleryDialogAnswer::Deny, false, false, true},
        {GalleryPermission::Denied, GalleryDialogAnswer::Grant, false, false, true},
    };
    GameData::CurrentCharacter->Name = "Ana";
    GameData::CurrentCharacter->Level = 2;
    // A level and a layer give the comparison with the character read back from the file something
    // to check.
    GameData::CurrentCharacter->Layers.push_back(std::make_shared<SaveLayer>("Hair", 1, 3));
    for (const Case& c : cases) {
        // Labels a failure with both enum values: state 1 with answer 2 is traced as 12.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + static_cast<int>(c.answer));
        // The old preview has to be gone before the next picture, or TakePicture() could return it
        // instead of the new one.
        if (MenuPhoto* old = FindFirst<MenuPhoto>()) SceneObject::Destroy(old->Owner());
        Frames(1);
        MenuPhoto* preview = TakePicture();
        ASSERT_TRUE(preview);
        preview->character = GameData::CurrentCharacter;
        // Empties the album and closes the panel, so the checks below see the results of this case
        // alone.
        std::filesystem::remove_all(folder / "Pictures");
        permissionPanel->SetActive(false);
        GalleryService::SetPermission(c.state);
        GalleryService::SetDialogAnswer(c.answer);
        EXPECT_EQ(preview->SaveImage(), c.returned);
        WaitForSaves();
        const auto album = Album();
        ASSERT_EQ(album.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(permissionPanel->ActiveSelf(), c.panel);
        // "Top" was created after the permission holder, so this holds only if showing the panel
        // moved the holder to the end.
        if (c.panel) {
            EXPECT_EQ(permissionPanel->Parent()->IndexInParent(), root->ChildCount() - 1) << "on top";
        }
        EXPECT_TRUE(FindFirst<MenuPhoto>()) << "the preview stays";
        if (!c.saved) continue;
        EXPECT_EQ(album[0].filename().string(), "2025-12-31 23-59-59.png");
        EXPECT_EQ(preview->statusText->text, MenuPhoto::SavedText);
        const std::vector<uint8_t> bytes = ReadFile(album[0]);
        PicturePtr picture = Png::Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 60);
        // The value the fake reader filled in, unchanged by the trip through the PNG file.
        EXPECT_EQ(picture->pixels[0], 90);
        const auto carried = PhotoCharacter::Extract(bytes.data(), bytes.size(), {"Hair"});
        ASSERT_TRUE(carried.character) << carried.message;
        SaveCharacter unnamed(*GameData::CurrentCharacter);
        // The name does not travel with the photo, so the comparison uses a copy without it and
        // leaves the current character as it is.
        unnamed.Name.clear();
        EXPECT_TRUE(carried.character->SameAs(unnamed));
    }
}

TEST_F(SnapshotTest, SaveRoutineReportsExactlyOnce) {
    MenuPhoto* preview = nullptr;
    struct Case {
        GalleryPermission state;
        GalleryDialogAnswer answer;
        // Puts a plain file in the place of the album folder, so the write fails although the
        // permission is granted.
        bool blockWrite;
        bool expected;
    };
    const Case cases[] = {
        {GalleryPermission::Granted, GalleryDialogAnswer::Grant, false, true},
        {GalleryPermission::Ask, GalleryDialogAnswer::Grant, false, true},
        {GalleryPermission::Ask, GalleryDialogAnswer::Dismiss, false, false},
        {GalleryPermission::Denied, GalleryDialogAnswer::Grant, false, false},
        // A write that fails is not reported as a save, and the player is told.
        {GalleryPermission::Granted, GalleryDialogAnswer::Grant, true, false},
    };
    for (const Case& c : cases) {
        // The added 100 tells the last case from the first, which has the same state and answer.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + static_cast<int>(c.answer) + (c.blockWrite ? 100 : 0));
        if (preview) SceneObject::Destroy(preview->Owner());
        Frames(1);
        preview = TakePicture();
        ASSERT_TRUE(preview);
        std::filesystem::remove_all(folder / "Pictures");
        if (c.blockWrite) std::ofstream(folder / "Pictures") << "a file where the folder should be";
        GalleryService::SetPermission(c.state);
        GalleryService::SetDialogAnswer(c.answer);
        std::vector<bool> reports;
        // The routine reports into a local vector, so it has to finish before this round of the
        // loop ends.
        preview->StartRoutine(preview->SaveImageCo([&](bool _v) { reports.push_back(_v); }));
        // WaitForSaves() returns at once when nothing is pending. These frames let the routine
        // settle the permission and reach its save first.
        for (int i = 0; i < 5; ++i) Frames(1);
        WaitForSaves();
        // Time for the routine to notice the finished save, and for a wrongly repeated report to
        // show up.
        Frames(3);
        EXPECT_EQ(reports, std::vector<bool>{c.expected});
        if (c.blockWrite) {
            EXPECT_EQ(preview->statusText->text, MenuPhoto::FailedText);
        }
        // Removes either the album or the file that blocked it, so the next case can write again.
        std::filesystem::remove_all(folder / "Pictures");
    }
    // Closed before the permission was settled: still one answer, false.
    GalleryService::SetPermission(GalleryPermission::Ask);
    std::vector<bool> reports;
    preview->StartRoutine(preview->SaveImageCo([&](bool _v) { reports.push_back(_v); }));
    // Destroyed before another frame runs. The routine must still answer, or a caller waiting for
    // the report would wait forever.
    SceneObject::Destroy(preview->Owner());
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(SnapshotTest, APhotoIsSavedOnceAndTheSaveControlStaysOffUntilTheNextSnapshot) {
    GalleryService::SetPermission(GalleryPermission::Granted);
    MenuPhoto* preview = TakePicture();
    ASSERT_TRUE(preview);
    Button* save = preview->saveButton.Get();
    save->Invoke();
    WaitForSaves();
    Frames(18);  // a second tap 0.3 s later
    EXPECT_FALSE(save->IsInteractable()) << "it shows the photo is kept";
    // Once the photo is kept, a second save is tried in three ways: through the button,
    // SaveImage() and the routine. Together they must not add another file.
    save->Invoke();
    EXPECT_FALSE(preview->SaveImage());
    std::vector<bool> reports;
    preview->StartRoutine(preview->SaveImageCo([&](bool _v) { reports.push_back(_v); }));
    WaitForSaves();
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(Album().size(), 1u);

    // A failed write leaves the control on to try again; the next snapshot's preview starts on.
    std::filesystem::remove_all(folder / "Pictures");
    SceneObject::Destroy(preview->Owner());
    Frames(1);
    std::ofstream(folder / "Pictures") << "a file where the folder should be";
    preview = TakePicture();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->saveButton->IsInteractable());
    // True means only that the save was started. The failure comes later, through the status text
    // and a control that stays on.
    EXPECT_TRUE(preview->SaveImage());
    WaitForSaves();
    Frames(1);
    EXPECT_TRUE(preview->saveButton->IsInteractable());
    EXPECT_EQ(preview->statusText->text, MenuPhoto::FailedText);
}

TEST_F(SnapshotTest, ClosingThePreviewMidSaveKeepsThePhotoAndCallsBack) {
    MenuPhoto* preview = TakePicture();
    int closed = 0;
    // Must run once when the preview is destroyed, even with a save under way.
    preview->onDestroyCallback = [&] { ++closed; };
    EXPECT_TRUE(preview->SaveImage());
    // Closed before a frame has run, so the pending write cannot depend on the preview still being
    // there.
    SceneObject::Destroy(preview->Owner());
    Frames(1);
    EXPECT_EQ(closed, 1);
    WaitForSaves();
    EXPECT_EQ(Album().size(), 1u);
}

TEST_F(SnapshotTest, PermissionPanelOpensAndClosesAndSaysWhenSettingsCannotOpen) {
    AppSettings::Show();
    EXPECT_TRUE(permissionPanel->ActiveSelf());
    int opened = 0;
    // OnOpen is shared and the listener refers to a local counter, so it has to be removed before
    // the test returns.
    const auto id = AppSettings::OnOpen.AddListener([&] { ++opened; });
    AppSettings::Instance->Open();
    // Here the settings cannot be opened. That is logged, and the listeners are told all the same.
    EXPECT_TRUE(LogContains("<<< App Settings >>> Can't open app settings"));
    EXPECT_EQ(opened, 1);
    AppSettings::Instance->OpenWithNativeCapture();
    // Still 1: this way of opening does not raise OnOpen.
    EXPECT_EQ(opened, 1);
    AppSettings::OnOpen.RemoveListener(id);
    AppSettings::Instance->Close();
    EXPECT_FALSE(permissionPanel->ActiveSelf());
}
