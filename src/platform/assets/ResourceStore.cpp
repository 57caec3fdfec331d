#include "platform/assets/ResourceStore.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetFiles.h"
#include "platform/assets/AudioLength.h"
#include "platform/assets/LibraryReader.h"
#include "platform/assets/LoadWorker.h"
#include "platform/assets/Png.h"
#include "platform/assets/WorkerTask.h"
#include "platform/core/ContentArrival.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fs = std::filesystem;

using namespace AssetFiles;

namespace {
struct LoaderEntry {
    ResourceStore::AnyLoader load;
    bool mainThreadOnly = false;
};

// Main thread only.
struct Pending {
    std::string path;
    uint64_t frame = 0;
    std::shared_ptr<WorkerJob> job;   // null: refused, awaiting its files, or a main-thread loader
    ResourceStore::AnyLoader loader;  // a worker's loader
    LoaderEntry mainLoader;
    std::string basePath;
    bool refused = false;
    bool awaitingFiles = false;  // some of its files are still on their way: nothing read yet
    std::function<void(std::shared_ptr<void>)> deliver;
    std::shared_ptr<AsyncOperation> operation;
};

std::shared_ptr<void> LoadText(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadPicture(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadLibrary(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadAtlas(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadAudio(const std::string& _base, std::string& _error);

// A load started before anyone asked for it, on the worker.
struct ReadAheadLoad {
    std::type_index type;
    std::string path;
    std::shared_ptr<WorkerJob> job;
};

struct Store {
    Store() {
        loaders[std::type_index(typeid(TextAsset))] = {LoadText, false};
        loaders[std::type_index(typeid(Picture))] = {LoadPicture, false};
        loaders[std::type_index(typeid(SpriteLibrary))] = {LoadLibrary, false};
        loaders[std::type_index(typeid(SpriteAtlas))] = {LoadAtlas, false};
        // The audio backend's loader may not be safe off the main thread.
        loaders[std::type_index(typeid(AudioClip))] = {LoadAudio, true};
    }
    std::string root = "assets";
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::function<AudioClipPtr(const std::string&)> audioLoader;
    std::deque<Pending> pending;
    std::vector<ReadAheadLoad> readAhead;
    LoadWorker worker;
    // Work the game posts (a photo's encode and write, an imported photo's decode) has a lane of its
    // own: a scene load never waits behind a photo being saved, nor a photo behind the loads.
    LoadWorker work;
};
Store& St();

std::shared_ptr<void> LoadText(const std::string& _base, std::string& _error) {
    const std::string file = _base + ".txt";
    if (!IsFile(file)) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    if (!ReadFile(file, asset->text)) {
        _error = "cannot read " + file;
        return nullptr;
    }
    asset->name = LastPart(_base);
    return asset;
}

std::shared_ptr<void> LoadPicture(const std::string& _base, std::string& _error) {
    const std::string file = _base + ".png";
    if (!IsFile(file)) return nullptr;
    PicturePtr p = ReadPng(file, _error);
    if (p) p->name = LastPart(_base);
    return p;
}

std::shared_ptr<void> LoadLibrary(const std::string& _base, std::string& _error) {
    return ReadSpriteLibrary(_base, _error);
}
std::shared_ptr<void> LoadAtlas(const std::string& _base, std::string& _error) {
    SpriteLibraryPtr library = ReadSpriteLibrary(_base, _error);
    return library ? library->atlas : nullptr;
}

AudioClipPtr DefaultAudio(const std::string& _file, std::string& _error) {
    std::string bytes;
    if (!ReadFile(_file, bytes)) {
        _error = "cannot read " + _file;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->filePath = _file;
    const bool wav = _file.size() > 4 && _file.compare(_file.size() - 4, 4, ".wav") == 0;
    clip->length = wav ? AudioLength::Wav(bytes, _error) : AudioLength::Ogg(bytes);
    if (wav && !_error.empty()) return nullptr;
    return clip;
}

std::shared_ptr<void> LoadAudio(const std::string& _base, std::string& _error) {
    std::string file;
    for (const char* ext : {".wav", ".ogg"})
        if (IsFile(_base + ext)) {
            file = _base + ext;
            break;
        }
    if (file.empty()) return nullptr;
    AudioClipPtr clip = St().audioLoader ? St().audioLoader(file) : DefaultAudio(file, _error);
    if (!clip && _error.empty()) _error = "the audio loader could not read " + file;
    if (clip) {
        clip->name = LastPart(_base);
        if (clip->filePath.empty()) clip->filePath = file;
    }
    return clip;
}

Store& St() {
    static Store s;
    return s;
}

void ReportError(const std::string& _path, const std::string& _error) {
    if (!_error.empty()) Log::Error("ResourceStore: \"" + _path + "\": " + _error);
}

const LoaderEntry* FindLoader(std::type_index _type, const std::string& _path) {
    auto it = St().loaders.find(_type);
    if (it == St().loaders.end()) {
        Log::Error(std::string("ResourceStore: no loader for the asset type of \"") + _path + "\" (" +
                   _type.name() + ")");
        return nullptr;
    }
    return &it->second;
}

// Whether a file of the asset at _basePath (full path without extension), or a library's atlas, is
// still on its way.
bool FilesComing(const std::string& _basePath) {
    return ContentArrival::StillComing(_basePath + ".");
}

// Starts reading once its files are all there, as a request of this frame.
void StartLoad(Pending& _p, const ResourceStore::AnyLoader& _load) {
    _p.frame = Time::FrameCount();
    _p.awaitingFiles = false;
    auto job = std::make_shared<WorkerJob>();
    job->load = _load;
    job->basePath = _p.basePath;
    _p.job = job;
    St().worker.Push(std::move(job));
}

bool CheckPath(const std::string& _path) {
    if (ResourceStore::IsSafePath(_path)) return true;
    Log::Error("ResourceStore: refused path \"" + _path + "\": it would leave the asset folder");
    return false;
}
}  // namespace

namespace ResourceStore {
void SetRoot(const std::string& _folder) {
    St().root = _folder;
}
const std::string& Root() {
    return St().root;
}

void SetAssetFiles(AssetFiles _files) {
    ::AssetFiles::Installed() = {std::move(_files.exists), std::move(_files.read)};
}

void RegisterAudioLoader(std::function<AudioClipPtr(const std::string& _filePath)> _loader) {
    St().audioLoader = std::move(_loader);
}

bool IsSafePath(const std::string& _path) {
    if (_path.empty() || _path.front() == '/' || _path.find('\\') != std::string::npos ||
        _path.find('\0') != std::string::npos)
        return false;
    if (_path.size() >= 2 && _path[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= _path.size()) {
        const size_t end = std::min(_path.find('/', start), _path.size());
        if (_path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FullPath(const std::string& _path, const std::string& _extension) {
    return (fs::path(St().root) / (_path + _extension)).string();
}

std::shared_ptr<void> LoadAny(std::type_index _type, const std::string& _path) {
    if (!CheckPath(_path)) return nullptr;
    const LoaderEntry* loader = FindLoader(_type, _path);
    if (!loader) return nullptr;
    std::string error;
    std::shared_ptr<void> asset;
    auto& ahead = St().readAhead;
    const auto read = std::find_if(ahead.begin(), ahead.end(), [&](const ReadAheadLoad& _r) {
        return _r.type == _type && _r.path == _path;
    });
    bool taken = false;
    // A builder cannot wait: what it reads must have arrived before it runs (its scene waits for it).
    if (FilesComing(FullPath(_path, "")))
        Log::Error("ResourceStore: \"" + _path + "\" was read before its files arrived");
    if (read != ahead.end()) {
        const std::shared_ptr<WorkerJob> job = std::move(read->job);
        ahead.erase(read);
        St().worker.WaitFor(*job);
        // One that failed there (short of memory beside the start's other work, say) is loaded here as
        // if never read ahead, and reports its own problem.
        if (job->result || job->error.empty()) {
            asset = std::move(job->result);
            taken = true;
        }
    }
    if (!taken) {
        const std::string base = FullPath(_path, "");
        if (!Guarded("resource load", [&] { asset = loader->load(base, error); })) asset = nullptr;
    }
    ReportError(_path, error);
    return asset;
}

void ReadAhead(std::type_index _type, const std::vector<std::string>& _paths) {
    const auto found = St().loaders.find(_type);
    if (found == St().loaders.end() || found->second.mainThreadOnly) return;
    for (const std::string& path : _paths) {
        if (!IsSafePath(path)) continue;                // refused when it is loaded
        if (FilesComing(FullPath(path, ""))) continue;  // read when asked for, once there
        const bool already =
            std::any_of(St().readAhead.begin(), St().readAhead.end(),
                        [&](const ReadAheadLoad& _r) { return _r.type == _type && _r.path == path; });
        if (already) continue;
        try {
            auto job = std::make_shared<WorkerJob>();
            job->load = found->second.load;
            job->basePath = FullPath(path, "");
            St().worker.Push(job);
            St().readAhead.push_back({_type, path, std::move(job)});
        } catch (const std::exception&) {
            return;  // no room for the worker now: each is loaded when asked for
        }
    }
}

bool ReadPixelsAgain(Picture& _picture) {
    if (!_picture.PixelsReleased()) return true;
    std::string error = _picture.sourceFile.empty() ? "it has no file to read from" : "";
    PicturePtr again = error.empty() ? ReadPng(_picture.sourceFile, error) : nullptr;
    if (again && again->format == _picture.format && again->width == _picture.width &&
        again->height == _picture.height && _picture.RestorePixels(std::move(again->pixels)))
        return true;
    Log::Error("ResourceStore: cannot read \"" + _picture.name + "\" again" +
               (error.empty() ? std::string(": the file no longer matches it") : ": " + error));
    return false;
}

int PendingCount() {
    return static_cast<int>(St().pending.size());
}

void DeliverCompleted() {
    auto& st = St();
    const uint64_t frame = Time::FrameCount();
    const bool deterministic = Time::FixedFrameStep() > 0;
    // Hand over in request order; callbacks may queue more requests (they wait for a later frame).
    std::vector<Pending> ready;
    for (auto it = st.pending.begin(); it != st.pending.end();) {
        if (it->awaitingFiles) {
            if (!FilesComing(it->basePath)) {
                if (it->loader) {
                    StartLoad(*it, it->loader);
                } else {  // a main-thread loader reads it at delivery
                    it->awaitingFiles = false;
                    it->frame = frame;
                }
            }
            ++it;
            continue;
        }
        if (it->frame >= frame) {
            ++it;
            continue;
        }
        if (it->job) {
            if (deterministic)
                st.worker.WaitFor(*it->job);
            else if (!st.worker.IsDone(*it->job)) {
                ++it;
                continue;
            }
        }
        ready.push_back(std::move(*it));
        it = st.pending.erase(it);
    }
    for (auto& p : ready) {
        std::shared_ptr<void> asset;
        std::string error;
        if (p.job) {
            asset = std::move(p.job->result);
            error = std::move(p.job->error);
        } else if (!p.refused) {
            if (!Guarded("resource load", [&] { asset = p.mainLoader.load(p.basePath, error); }))
                asset = nullptr;
        }
        ReportError(p.path, error);
        Guarded("resource load completion", [&] { p.deliver(std::move(asset)); });
    }
}

void CancelAll() {
    St().worker.Clear();
    St().pending.clear();
    St().readAhead.clear();
}

void SetWorkerThread(bool _on) {
    St().worker.SetThreaded(_on);
    St().work.SetThreaded(_on);
}
}  // namespace ResourceStore

namespace resource_detail {
std::shared_ptr<WorkerJob> PostWork(std::function<std::shared_ptr<void>()> _work) {
    auto job = std::make_shared<WorkerJob>();
    job->load = [work = std::move(_work)](const std::string&, std::string&) { return work(); };
    job->keep = true;
    St().work.Push(job);
    return job;
}

bool IsWorkDone(const WorkerJob& _job) {
    return St().work.IsDone(_job);
}

std::shared_ptr<void> TakeWork(WorkerJob& _job, std::string& _error) {
    St().work.WaitFor(_job);
    _error = std::move(_job.error);
    return std::move(_job.result);
}

void Submit(std::type_index _type, const std::string& _path,
            std::function<void(std::shared_ptr<void>)> _deliver, std::shared_ptr<AsyncOperation> _operation) {
    Pending p;
    p.path = _path;
    p.frame = Time::FrameCount();
    p.deliver = std::move(_deliver);
    p.operation = std::move(_operation);
    const LoaderEntry* loader = CheckPath(_path) ? FindLoader(_type, _path) : nullptr;
    if (!loader) {
        p.refused = true;  // completes empty on the next frame
    } else {
        p.basePath = ResourceStore::FullPath(_path, "");
        if (loader->mainThreadOnly)
            p.mainLoader = *loader;
        else
            p.loader = loader->load;
        // Its files still on their way (the browser fetches content in the background): read once
        // they are all there, so it never finds nothing, or half a library.
        if (FilesComing(p.basePath))
            p.awaitingFiles = true;
        else if (p.loader)
            StartLoad(p, p.loader);
    }
    St().pending.push_back(std::move(p));
}
}  // namespace resource_detail
