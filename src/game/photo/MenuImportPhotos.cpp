/*
 * Lists the album's photos, loads their thumbnails one after another and imports a character from
 * a chosen photo. Album and picker files meet in ImportBytes, which makes the quick checks at
 * once; FinishImport then test-decodes the picture on a worker and adds the character. The
 * importing flag covers the worker's run and leaving the delay before the scene change; while
 * either is set, further imports are turned down.
 */
#include "game/photo/MenuImportPhotos.h"

#include <algorithm>
#include <exception>

#include "game/gallery/NameRules.h"
#include "game/photo/PhotoAlbum.h"
#include "game/photo/PhotoCharacter.h"
#include "game/photo/PhotoImport.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/assets/Png.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/WorkerTask.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/FilePicker.h"
#include "platform/tween/Tween.h"

void MenuImportPhotos::Awake() {
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
    for (const PhotoAlbum::Entry& e : PhotoAlbum::List()) {
        // The cap cuts off the end of the album's list, so with the newest first it is the oldest
        // photos that are left out.
        if (static_cast<int>(files.size()) >= maxPhotos) break;
        files.push_back(e.fileName);
    }
    SceneObject* parent = content.Get();
    for (size_t i = 0; parent && photoTemplate && i < files.size(); ++i) {
        Button* b = photoTemplate.Clone(parent);
        b->Owner()->name = "Photo " + std::to_string(i + 1);
        SceneObject* thumb = b->Owner()->FindDescendant("Thumbnail");
        thumbnails.emplace_back(thumb ? thumb->GetComponent<Image>() : nullptr);
        // The listener keeps a Ref and its own copy of the file name, so it neither uses a
        // destroyed menu nor depends on the files vector.
        b->onClick.AddPersistentListener([self = Ref<MenuImportPhotos>(this), file = files[i]] {
            if (self) self->Import(file);
        });
    }
    if (files.empty()) ShowMessage(NoPhotosText);
}

void MenuImportPhotos::Start() {
    if (!files.empty()) StartRoutine(LoadThumbnails());
}

// Each target pixel is the average of the block of source pixels it covers, and the height follows
// the width: 1080 x 1920 at width 180 gives 180 x 320, each pixel the mean of 6 x 6.
PicturePtr MenuImportPhotos::Shrink(const Picture& _picture, int _width) {
    if (_picture.width <= _width || _width <= 0) return std::make_shared<Picture>(_picture);
    const int w = _width;
    // The product is taken in 64 bits. At least one row is kept: 1000 x 3 at width 180 would
    // otherwise round down to a height of 0.
    const int h = std::max(1, static_cast<int>(static_cast<int64_t>(_picture.height) * w / _picture.width));
    auto out = std::make_shared<Picture>(w, h, PixelFormat::RGBA32);
    const int bpp = _picture.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const int y0 = static_cast<int>(static_cast<int64_t>(y) * _picture.height / h);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * _picture.height / h));
        uint8_t* dst = out->Row(y);
        for (int x = 0; x < w; ++x) {
            // A block ends where the next one begins, so no column is skipped or counted twice: 10
            // columns shrunk to 4 give 0-1, 2-4, 5-6 and 7-9.
            const int x0 = static_cast<int>(static_cast<int64_t>(x) * _picture.width / w);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * _picture.width / w));
            // Channels the source lacks count as 255, so a picture of three bytes per pixel comes
            // out opaque.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* src = _picture.Row(sy);
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += c < bpp ? src[sx * bpp + c] : 255u;
            }
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

namespace {
// The tile's picture has come (or cannot come): its "Loading" sign goes.
void Arrived(Image* _thumbnail, SpritePtr _sprite) {
    _thumbnail->sprite = std::move(_sprite);
    if (SceneObject* tile = _thumbnail->Owner()->Parent())
        if (SceneObject* loading = tile->FindChild("Loading"))
            SceneObject::Destroy(loading);  // its pulse ends too
}
}  // namespace

Routine MenuImportPhotos::LoadThumbnails() {
    // Decoding a full-screen photo takes a while: one at a time on a worker, never on the main thread.
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!PhotoAlbum::Read(files[i], bytes, error)) {
            Log::Warning("<<< Import >>> " + error);
            if (Image* image = thumbnails[i].Get()) Arrived(image, unreadableSprite);
            continue;
        }
        // Checked before the worker starts, so an oversized photo costs no more than reading its
        // file and header.
        if (const std::string why = Oversized(bytes); !why.empty()) {
            Log::Warning("<<< Import >>> " + files[i] + ": " + why);
            if (Image* image = thumbnails[i].Get()) image->sprite = unreadableSprite;
            continue;
        }
        // Row by row into the small picture: the photo never lies in memory at full size.
        auto job = RunOnWorker([data = std::move(bytes), width = thumbnailWidth] {
            return Png::DecodeSmall(data.data(), data.size(), width);
        });
        // The lambda refers to job in this routine's frame, which stays alive while the routine is
        // suspended.
        Until finished{[&job] { return job.IsDone(); }};
        co_await finished;
        std::string failure;
        const std::shared_ptr<PicturePtr> decoded = job.Take(failure);
        // Null both when the job gave no result and when it ran but could not decode; the two are
        // handled alike below.
        PicturePtr small = decoded ? *decoded : nullptr;
        // Fetched only after the wait, since the tile may have been destroyed while the worker
        // ran.
        Image* image = thumbnails[i].Get();
        if (!image) continue;
        if (!small) {
            Log::Warning("<<< Import >>> " + files[i] + " is not a picture that can be shown");
            Arrived(image, unreadableSprite);
            continue;
        }
        Arrived(image, Sprite::Create(small, ::Rect(0, 0, static_cast<float>(small->width),
                                                    static_cast<float>(small->height))));
    }
}

std::string MenuImportPhotos::Oversized(const std::vector<uint8_t>& _bytes) {
    int width = 0, height = 0;
    if (!Png::ReadSize(_bytes.data(), _bytes.size(), width, height))
        return "it is not a picture that can be shown";
    // Both limits are inclusive and the pixel count is taken in 64 bits: 8192 x 2048 is exactly
    // the permitted 16777216 pixels, while 8192 x 2049 is refused although neither side is too
    // long.
    if (width > MaxPhotoSide || height > MaxPhotoSide ||
        static_cast<int64_t>(width) * height > MaxPhotoPixels)
        return "it is far larger than a photo of the game (" + std::to_string(width) + " x " +
               std::to_string(height) + ")";
    return {};
}

// The result is false in every case, so the import methods can log, show the reason and return in
// one statement.
bool MenuImportPhotos::Refuse(const std::string& _fileName, const std::string& _why) {
    Log::Warning("<<< Import >>> " + _fileName + " refused: " + _why);
    ShowMessage("This photo can't be imported: " + _why + ".");
    return false;
}

bool MenuImportPhotos::Import(const std::string& _fileName) {
    if (leaving || importing) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!PhotoAlbum::Read(_fileName, bytes, error)) return Refuse(_fileName, error);
    return ImportBytes(_fileName, std::move(bytes));
}

bool MenuImportPhotos::ImportBytes(const std::string& _fileName, std::vector<uint8_t> _bytes) {
    // Repeated from Import, because files from the picker arrive here directly.
    if (leaving || importing) return false;
    // This check and the two after it run before importing is set and before the character list is
    // touched, so a refusal leaves the menu ready for another photo.
    PhotoCharacter::Result found = PhotoCharacter::Extract(_bytes.data(), _bytes.size(), knownLayers);
    if (!found.character) return Refuse(_fileName, found.message);
    if (const std::string why = PhotoCharacter::Beyond(*found.character, valueLimits, levelCount);
        !why.empty())
        return Refuse(_fileName, why);
    if (const std::string why = Oversized(_bytes); !why.empty()) return Refuse(_fileName, why);
    // Photos of older versions carried her name: it obeys the naming rules like a typed one.
    found.character->Name = NameRules::Tidy(found.character->Name);
    // Set before the routine starts, because the routine is what clears it again.
    importing = true;
    StartRoutine(FinishImport(_fileName, std::move(_bytes), found.character));
    return true;
}

Routine MenuImportPhotos::FinishImport(std::string _fileName, std::vector<uint8_t> _bytes,
                                       std::shared_ptr<SaveCharacter> _her) {
    // The checksums passed; the picture itself must still decode, which takes a while: on a worker,
    // and into a tiny picture, since only whether it reads matters here.
    auto job = RunOnWorker([data = std::move(_bytes)] {
        std::string why;
        const bool reads = Png::DecodeSmall(data.data(), data.size(), 8, &why) != nullptr;
        return reads ? std::string() : why;
    });
    Until finished{[&job] { return job.IsDone(); }};
    co_await finished;
    // Cleared ahead of every exit below, so another photo can be tried after a refusal. Where the
    // import succeeds, leaving takes over before this routine gives up control.
    importing = false;
    std::string failure;
    const std::shared_ptr<std::string> checked = job.Take(failure);
    // The reason comes from the decoder when the job returned a result, and from the job's own
    // failure otherwise.
    if (const std::string why = checked ? *checked : failure; !why.empty()) {
        Refuse(_fileName, "the picture is damaged (" + why + ")");
        co_return;
    }
    // Loaded only when no list is in memory: replacing one in use would drop changes that were not
    // saved yet.
    if (!GameData::CharacterList) GameData::CharacterList = SaveCharacters::LoadOrRecover();
    PhotoImport::Outcome outcome = PhotoImport::Add(*GameData::CharacterList, *_her, baseLayers,
                                                    [] { GameData::CharacterList->Save(); });
    ShowMessage(outcome.message);
    // Tested before added, because a character who is already in the list still leads to the
    // studio, opened at her index instead of at the newest.
    if (outcome.existing >= 0) {
        Log::Info("<<< Import >>> " + _fileName + ": she is finished girl " +
                  std::to_string(outcome.existing) + " already; opening her");
        LeaveForPhotoRoom(outcome.existing);
        co_return;
    }
    if (!outcome.added) co_return;
    Log::Info("<<< Import >>> " + _fileName + ": added " +
              (_her->Name.empty() ? "an unnamed character" : _her->Name) +
              (outcome.addedBase ? " and her face" : ""));
    // The photo studio opens on the newest character: her.
    LeaveForPhotoRoom(-1);
}

// Waits so that the message can be read, then goes to the studio by way of the transition scene.
// The leaving flag is not reset, as the menu is not meant to take another photo after this.
void MenuImportPhotos::LeaveForPhotoRoom(int32_t _shown) {
    leaving = true;
    Tweens::DelayedCall(leaveDelay, [self = Ref<MenuImportPhotos>(this), _shown] {
        // Closing the menu during the delay calls the scene change off.
        if (!self) return;
        SceneData::sceneToLoad = SceneNames::PhotoRoom;
        SceneData::photoRoomOpensAt = _shown;
        SceneManager::LoadScene(SceneNames::Transition);
    }).SetTarget(Owner());
}

void MenuImportPhotos::Update() {
    // A picked file is taken even while an import runs; ImportBytes then turns it down without a
    // message.
    if (std::optional<FilePicker::Picked> picked = FilePicker::Take()) {
        if (!picked->error.empty())
            Refuse(picked->name, picked->error);
        else
            ImportBytes(picked->name, std::move(picked->bytes));
    }
    Button* pick = pickButton.Get();
    // Armed anew on each update, so the picker's area follows the button when the layout moves,
    // and is withdrawn as soon as the button can't be pressed.
    if (pick && pick->Owner()->ShownWithParents() && pick->IsInteractable() && !leaving && !importing)
        FilePicker::Arm(pick->Owner()->Rect().WorldBounds(), PhotoAlbum::MaxPhotoBytes);
    else
        FilePicker::Disarm();
}

void MenuImportPhotos::OnHidden() {
    // The armed area must not outlive the visible panel, and a hidden menu can't count on Update
    // to withdraw it.
    FilePicker::Disarm();
}

void MenuImportPhotos::Close() {
    SceneObject::Destroy(Owner());
}

void MenuImportPhotos::ShowMessage(const std::string& _text) {
    // Without a label the text is dropped here; refusals still reach the log through Refuse.
    if (Text* t = messageText.Get()) {
        t->text = _text;
        t->Owner()->SetActive(true);
    }
}
