#include "game/photo/MenuImportPhotos.h"

#include <algorithm>
#include <exception>

#include "game/photo/PhotoAlbum.h"
#include "game/photo/PhotoCharacter.h"
#include "game/photo/PhotoImport.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/SceneNames.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/Png.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

void MenuImportPhotos::Awake() {
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
    for (const PhotoAlbum::Entry& e : PhotoAlbum::List()) {
        if (static_cast<int>(files.size()) >= maxPhotos) break;
        files.push_back(e.fileName);
    }
    SceneObject* parent = content.Get();
    for (size_t i = 0; parent && photoTemplate && i < files.size(); ++i) {
        Button* b = photoTemplate.Clone(parent);
        b->Owner()->name = "Photo " + std::to_string(i + 1);
        SceneObject* thumb = b->Owner()->FindDescendant("Thumbnail");
        thumbnails.emplace_back(thumb ? thumb->GetComponent<Image>() : nullptr);
        b->onClick.AddPersistentListener([self = Ref<MenuImportPhotos>(this), file = files[i]] {
            if (self) self->Import(file);
        });
    }
    if (files.empty()) ShowMessage(NoPhotosText);
}

void MenuImportPhotos::Start() {
    if (!files.empty()) StartRoutine(LoadThumbnails());
}

PicturePtr MenuImportPhotos::Shrink(const Picture& _picture, int _width) {
    if (_picture.width <= _width || _width <= 0) return std::make_shared<Picture>(_picture);
    const int w = _width;
    const int h = std::max(1, static_cast<int>(static_cast<int64_t>(_picture.height) * w / _picture.width));
    auto out = std::make_shared<Picture>(w, h, PixelFormat::RGBA32);
    const int bpp = _picture.BytesPerPixel();
    for (int y = 0; y < h; ++y) {
        const int y0 = static_cast<int>(static_cast<int64_t>(y) * _picture.height / h);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * _picture.height / h));
        uint8_t* dst = out->Row(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(static_cast<int64_t>(x) * _picture.width / w);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * _picture.width / w));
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

Routine MenuImportPhotos::LoadThumbnails() {
    // Decoding a full-screen photo takes a while: one at a time on a worker, never on the main thread.
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!PhotoAlbum::Read(files[i], bytes, error)) {
            Log::Warning("<<< Import >>> " + error);
            if (Image* image = thumbnails[i].Get()) image->sprite = unreadableSprite;
            continue;
        }
        // Deferred where no thread can start (the single-thread browser build): it runs when read.
        auto job = std::async(std::launch::async | std::launch::deferred,
                              [data = std::move(bytes), width = thumbnailWidth] {
                                  PicturePtr full = Png::Decode(data.data(), data.size());
                                  return full ? Shrink(*full, width) : nullptr;
                              });
        Until finished{
            [&job] { return job.wait_for(std::chrono::seconds(0)) != std::future_status::timeout; }};
        co_await finished;
        PicturePtr small = job.get();
        Image* image = thumbnails[i].Get();
        if (!image) continue;
        if (!small) {
            Log::Warning("<<< Import >>> " + files[i] + " is not a picture that can be shown");
            image->sprite = unreadableSprite;
            continue;
        }
        image->sprite = Sprite::Create(
            small, ::Rect(0, 0, static_cast<float>(small->width), static_cast<float>(small->height)));
    }
}

bool MenuImportPhotos::Import(const std::string& _fileName) {
    if (leaving) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    auto refuse = [&](const std::string& _why) {
        Log::Warning("<<< Import >>> " + _fileName + " refused: " + _why);
        ShowMessage("This photo can't be imported: " + _why + ".");
        return false;
    };
    if (!PhotoAlbum::Read(_fileName, bytes, error)) return refuse(error);
    PhotoCharacter::Result found = PhotoCharacter::Extract(bytes.data(), bytes.size(), knownLayers);
    if (!found.character) return refuse(found.message);
    // The checksums passed; the picture itself must still decode.
    std::string why;
    if (!Png::Decode(bytes.data(), bytes.size(), &why)) return refuse("the picture is damaged (" + why + ")");
    if (!GameData::CharacterList) GameData::CharacterList = SaveCharacters::LoadOrRecover();
    PhotoImport::Outcome outcome = PhotoImport::Add(*GameData::CharacterList, *found.character, baseLayers,
                                                    [] { GameData::CharacterList->Save(); });
    ShowMessage(outcome.message);
    if (!outcome.added) return false;
    Log::Info("<<< Import >>> " + _fileName + ": added " +
              (found.character->Name.empty() ? "an unnamed character" : found.character->Name) +
              (outcome.addedBase ? " and her face" : ""));
    leaving = true;
    // The photo studio opens on the newest character: her.
    Tweens::DelayedCall(leaveDelay, [self = Ref<MenuImportPhotos>(this)] {
        if (!self) return;
        SceneData::sceneToLoad = SceneNames::PhotoRoom;
        SceneManager::LoadScene(SceneNames::Transition);
    }).SetTarget(Owner());
    return true;
}

void MenuImportPhotos::Close() {
    SceneObject::Destroy(Owner());
}

void MenuImportPhotos::ShowMessage(const std::string& _text) {
    if (Text* t = messageText.Get()) {
        t->text = _text;
        t->Owner()->SetActive(true);
    }
}
