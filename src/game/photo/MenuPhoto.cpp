#include "game/photo/MenuPhoto.h"

#include "game/gallery/MenuName.h"
#include "game/photo/AppSettings.h"
#include "game/photo/PhotoAlbum.h"
#include "game/photo/PhotoExport.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/MenuSettings.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Clock.h"
#include "platform/services/GalleryService.h"

namespace {
// Reports false when dropped unreported, so a routine stopped half-way still reports once.
struct ReportOnce {
    std::function<void(bool)> report;
    explicit ReportOnce(std::function<void(bool)> _report) : report(std::move(_report)) {}
    ReportOnce(const ReportOnce&) = delete;
    ReportOnce& operator=(const ReportOnce&) = delete;
    ~ReportOnce() { Send(false); }
    void Send(bool _value) {
        if (!report) return;
        auto r = std::move(report);
        report = nullptr;
        Guarded("photo save result", [&] { r(_value); });
    }
};
}  // namespace

void MenuPhoto::Awake() {
    // The back key closes the preview.
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
    // Settings and naming menus step aside while a preview is open.
    MenuSettings::AddBlockingMenu<MenuPhoto>();
    MenuName::AddBlockingMenu<MenuPhoto>();
    if (Button* b = saveButton.Get())
        b->onClick.AddPersistentListener([self = Ref<MenuPhoto>(this)] {
            if (self) self->SaveImage();
        });
    if (Text* t = statusText.Get()) t->Owner()->SetActive(false);
}

void MenuPhoto::OnRemoved() {
    if (onDestroyCallback) Guarded("photo preview closed", onDestroyCallback);
}

MenuPhoto* MenuPhoto::Initialize(PicturePtr _texture, std::function<void()> _onDestroyCallback) {
    texture = std::move(_texture);
    onDestroyCallback = std::move(_onDestroyCallback);
    return this;
}

bool MenuPhoto::SaveImage() {
    if (saved) return false;  // this picture is in the gallery already; a new snapshot makes a new one
    GalleryPermission answer = GalleryService::CheckPermission();
    if (answer == GalleryPermission::Ask) answer = GalleryService::RequestPermission();
    if (answer == GalleryPermission::Denied) {
        AppSettings::Show();
        return false;
    }
    if (answer != GalleryPermission::Granted) return false;  // dismissed: the player can try again
    StartSave(nullptr);
    return true;
}

Routine MenuPhoto::SaveImageCo(std::function<void(bool)> _setResult) {
    auto result = std::make_shared<ReportOnce>(std::move(_setResult));
    if (saved) co_return;  // reports false: nothing new was written
    GalleryPermission answer = GalleryService::CheckPermission();
    if (answer == GalleryPermission::Ask) {
        co_await EndOfFrame{};
        answer = GalleryService::RequestPermission();
        co_await EndOfFrame{};
        co_await EndOfFrame{};
    } else {
        co_await EndOfFrame{};
    }
    if (answer == GalleryPermission::Granted) {
        // The write finishes in the exporter, which outlives this preview; it reports there.
        StartSave([result](bool _saved) { result->Send(_saved); });
        // The frame keeps the result alive; the condition only looks at it.
        const ReportOnce* pending = result.get();
        Until reported{[pending] { return !pending->report; }};
        co_await reported;
    } else {
        if (answer == GalleryPermission::Denied) AppSettings::Show();
        result->Send(false);
    }
}

void MenuPhoto::StartSave(std::function<void(bool)> _report) {
    if (!texture) {
        Log::Error("<<< Gallery >>> The preview has no picture to save");
        SaveFinished(false);
        if (_report) _report(false);
        return;
    }
    ShowStatus(SavingText);
    if (Button* b = saveButton.Get()) b->SetInteractable(false);
    const std::string fileName = PhotoAlbum::FileNameFor(Clock::Now());
    PhotoExport::Save(
        texture, character, PhotoAlbum::AlbumName(), fileName,
        [self = Ref<MenuPhoto>(this), report = std::move(_report)](bool _saved, const std::string&) {
            if (MenuPhoto* m = self.Get()) m->SaveFinished(_saved);
            if (report) report(_saved);
        });
}

void MenuPhoto::SaveFinished(bool _saved) {
    saved = _saved;
    ShowStatus(_saved ? SavedText : FailedText);
    // Once kept, the control stays off: a second tap would only write the same picture again.
    if (Button* b = saveButton.Get()) b->SetInteractable(!_saved);
}

void MenuPhoto::ShowStatus(const char* _text) {
    Text* t = statusText.Get();
    if (!t) return;
    t->text = _text;
    t->Owner()->SetActive(true);
}
