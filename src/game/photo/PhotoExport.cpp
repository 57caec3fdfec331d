#include "game/photo/PhotoExport.h"

#include "game/photo/PhotoCharacter.h"
#include "platform/assets/Png.h"
#include "platform/assets/WorkerTask.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

std::vector<uint8_t> PhotoExport::Encode(const Picture& _picture, const SaveCharacter* _character) {
    std::vector<uint8_t> png;
    if (!Png::Encode(_picture, png)) return {};
    if (!_character) return png;
    std::vector<uint8_t> carried = PhotoCharacter::Embed(png, *_character);
    // A character that can't be carried still leaves a good photo.
    return carried.empty() ? png : carried;
}

void PhotoExport::Save(PicturePtr _picture, std::shared_ptr<const SaveCharacter> _character,
                       std::string _album, std::string _fileName, Done _done) {
    PhotoExport* exporter = Instance.Get();
    if (!exporter || exporter->IsDestroyPending()) {
        SceneObject* o = SceneObject::Create("Photo Export");
        o->KeepAcrossScenes();
        exporter = o->AddComponent<PhotoExport>();
        Instance = exporter;
    }
    GalleryService::SaveRequest request = GalleryService::PrepareSave(_album, _fileName);
    // The worker gets its own copies: the picture is never changed after a capture, and the character
    // is copied so later edits can't race it.
    auto character = _character ? std::make_shared<SaveCharacter>(*_character) : nullptr;
    // The worker runs one job after another, so two quick saves keep their order (and their numbered
    // names) in the album.
    Job job;
    job.outcome = RunOnWorker([picture = std::move(_picture), character, request = std::move(request)] {
        const std::vector<uint8_t> bytes =
            picture ? Encode(*picture, character.get()) : std::vector<uint8_t>{};
        if (bytes.empty()) {
            GalleryService::SaveOutcome failed;
            failed.message = "<<< Gallery >>> The photo " + request.fileName + " could not be encoded";
            return failed;
        }
        return GalleryService::Write(request, bytes);
    });
    job.done = std::move(_done);
    exporter->jobs.push_back(std::move(job));
}

size_t PhotoExport::Pending() {
    PhotoExport* exporter = Instance.Get();
    return exporter ? exporter->jobs.size() : 0;
}

void PhotoExport::Finish(Job& _job) {
    std::string error;
    std::shared_ptr<GalleryService::SaveOutcome> outcome = _job.outcome.Take(error);
    if (!outcome) {  // the work itself failed (short of memory, say)
        outcome = std::make_shared<GalleryService::SaveOutcome>();
        outcome->message = "<<< Gallery >>> The photo could not be written: " + error;
    }
    const bool saved = GalleryService::Report(*outcome);
    const std::string path = saved ? GalleryService::LastSavedPath() : std::string();
    if (_job.done) Guarded("photo saved callback", [&] { _job.done(saved, path); });
}

void PhotoExport::Update() {
    // The files are written on a worker: look again next frame rather than after a quiet wait.
    if (!jobs.empty()) Engine::WantNextFrame();
    // Finish in order, so two quick saves keep their order in the album.
    while (!jobs.empty() && jobs.front().outcome.IsDone()) {
        Job job = std::move(jobs.front());
        jobs.erase(jobs.begin());
        Finish(job);
    }
}

void PhotoExport::OnRemoved() {
    for (Job& job : jobs) {
        job.done = nullptr;  // whoever asked is going away too
        Finish(job);
    }
    jobs.clear();
}
