#pragma once
// Writing a photo into the gallery without holding up the game: the PNG (with the character it shows)
// is encoded and written into the album on the resource store's worker; the main thread hears how it went.
// The jobs live in an object that survives scene changes, so closing the preview or leaving the scene
// never loses a photo; jobs still running when the game shuts down are finished first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/state/SaveCharacter.h"
#include "platform/assets/Picture.h"
#include "platform/assets/WorkerTask.h"
#include "platform/core/Component.h"
#include "platform/services/GalleryService.h"

class PhotoExport : public Component {
  public:
    static inline Ref<PhotoExport> Instance;  // the one that survives scene changes, or none
    // _saved is false when encoding or writing failed; _path is where the photo went.
    using Done = std::function<void(bool _saved, const std::string& _path)>;

    // Starts a job; _character may be none (the photo then carries no character).
    static void Save(PicturePtr _picture, std::shared_ptr<const SaveCharacter> _character, std::string _album,
                     std::string _fileName, Done _done);
    // The PNG bytes a job writes (used by the job and by benchmarks).
    static std::vector<uint8_t> Encode(const Picture& _picture, const SaveCharacter* _character);
    static size_t Pending();

  protected:
    void Update() override;
    void OnRemoved() override;

  private:
    struct Job {
        WorkerTask<GalleryService::SaveOutcome> outcome;
        Done done;
    };
    static void Finish(Job& _job);
    std::vector<Job> jobs;
};
