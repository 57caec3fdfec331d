#pragma once
// Assets loaded by path ("Libraries/Hair/Hair 3") from the asset folder, without extension:
//   TextAsset     P.txt
//   SpriteLibrary P.json ({"type":"sprite-library", ...}) with the atlas picture it names
//   SpriteAtlas   the same files, the atlas alone
//   Picture       P.png
//   AudioClip     P.wav, else P.ogg, through the registered audio loader
// Load returns nullptr when nothing of that type is at the path (no error). A path that would leave
// the asset folder (absolute, "..", empty) is refused with an error in the log. Damaged files are
// logged as errors and yield nullptr. Nothing is cached here; every call reads the files again.
// LoadAsync reads and decodes on a worker thread and completes the request on the main thread in
// DeliverCompleted(), never in the frame of the request. With a fixed frame step (tests, scripted
// runs) delivery waits for the worker, so a request always completes on the next frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Picture.h"
#include "platform/assets/ResourceRequest.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/TextAsset.h"

namespace ResourceStore {
void SetRoot(const std::string& _folder);
const std::string& Root();

// A loader (one per asset type) turns a full path without extension into an asset (nullptr: nothing of that
// type there). It may run on the worker thread, so it must not touch scene state or the log: it reports
// problems by writing _error (logged on the main thread).
using AnyLoader = std::function<std::shared_ptr<void>(const std::string& _basePath, std::string& _error)>;
// How asset files are found and read. Unset: the asset folder on disk. A phone reads the files packed
// into the app instead (on Android through SDL, from the package's assets). Both run on the worker
// thread too, so they must be safe there; set them before the first load.
struct AssetFiles {
    std::function<bool(const std::string& _file)> exists;
    std::function<bool(const std::string& _file, std::string& _bytes)> read;
};
void SetAssetFiles(AssetFiles _files);

// The audio backend's clip loader (a file path with extension to a clip). Runs on the main thread.
// Without one, clips carry their length read from WAV headers and no sound data.
void RegisterAudioLoader(std::function<AudioClipPtr(const std::string& _filePath)> _loader);

std::shared_ptr<void> LoadAny(std::type_index _type, const std::string& _path);

template <class T>
std::shared_ptr<T> Load(const std::string& _path) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), _path));
}

template <class T>
ResourceRequestPtr<T> LoadAsync(const std::string& _path);

// Queues loads of the paths on the worker now; the next Load of the same type and path takes the
// result (waiting for it if need be) instead of loading again. For what a first frame shows, read
// while something else goes on. A main-thread loader makes it do nothing.
void ReadAhead(std::type_index _type, const std::vector<std::string>& _paths);
template <class T>
void ReadAhead(const std::vector<std::string>& _paths) {
    ReadAhead(std::type_index(typeid(T)), _paths);
}

// True when _path stays inside the asset folder (no absolute path, no "..", not empty).
bool IsSafePath(const std::string& _path);
// Full path of a resource path plus extension (no check).
std::string FullPath(const std::string& _path, const std::string& _extension);

// Reads the released pixels of _picture again from its source file (textures lost with the display
// device); false with a line in the log when the file is gone or no longer fits the picture.
bool ReadPixelsAgain(Picture& _picture);

// Async requests not yet delivered.
int PendingCount();

// Frame loop: completes finished async requests on the main thread.
void DeliverCompleted();
// Drops every pending request (they never complete) and every result read ahead; engine reset.
// Work posted with RunOnWorker is kept.
void CancelAll();
// Whether the worker has a thread. Off in the single-thread browser build, where its jobs run between
// frames; tests turn it off to check that build's way natively. What is queued is finished first.
void SetWorkerThread(bool _on);
}  // namespace ResourceStore

namespace resource_detail {
// Queues a load; on delivery (main thread) calls _deliver with the asset or nullptr. The store keeps
// _operation alive until then.
void Submit(std::type_index _type, const std::string& _path,
            std::function<void(std::shared_ptr<void>)> _deliver, std::shared_ptr<AsyncOperation> _operation);
}  // namespace resource_detail

template <class T>
ResourceRequestPtr<T> ResourceStore::LoadAsync(const std::string& _path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    request->path = _path;
    ResourceRequest<T>* raw = request.get();
    resource_detail::Submit(
        std::type_index(typeid(T)), _path,
        [raw](std::shared_ptr<void> _asset) {
            raw->asset = std::static_pointer_cast<T>(std::move(_asset));
            raw->progress = 1;
            raw->isDone = true;
            if (raw->completed) raw->completed(*raw);
        },
        request);
    return request;
}
