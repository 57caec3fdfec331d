#include "platform/assets/ResourceStore.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/assets/Png.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fs = std::filesystem;

namespace {
struct LoaderEntry {
    ResourceStore::AnyLoader load;
    bool mainThreadOnly = false;
};

// Shared with the worker thread: the loader and path are fixed at submission; result, error and
// done are written by the worker under the mutex.
struct WorkerJob {
    ResourceStore::AnyLoader load;
    std::string basePath;
    std::shared_ptr<void> result;
    std::string error;
    bool done = false;
};

// Main thread only.
struct Pending {
    std::string path;
    uint64_t frame = 0;
    std::shared_ptr<WorkerJob> job;  // null: refused or a main-thread loader (run at delivery)
    LoaderEntry mainLoader;
    std::string basePath;
    bool refused = false;
    std::function<void(std::shared_ptr<void>)> deliver;
    std::shared_ptr<AsyncOperation> operation;
};

class Worker {
  public:
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Push(std::shared_ptr<WorkerJob> _job) {
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
            queue.push_back(std::move(_job));
        }
        wake.notify_one();
    }
    bool IsDone(const WorkerJob& _job) {
        std::lock_guard lock(mutex);
        return _job.done;
    }
    void WaitFor(const WorkerJob& _job) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return _job.done; });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        queue.clear();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (stop) return;
            std::shared_ptr<WorkerJob> job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            std::shared_ptr<void> result;
            std::string error;
            try {
                result = job->load(job->basePath, error);
            } catch (const std::exception& e) {
                error = e.what();
                result = nullptr;
            } catch (...) {
                error = "unknown failure";
                result = nullptr;
            }
            lock.lock();
            job->result = std::move(result);
            job->error = std::move(error);
            job->done = true;
            finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<WorkerJob>> queue;
    std::thread thread;
    bool stop = false;
};

std::shared_ptr<void> LoadText(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadPicture(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadLibrary(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadAtlas(const std::string& _base, std::string& _error);
std::shared_ptr<void> LoadAudio(const std::string& _base, std::string& _error);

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
    ResourceStore::AssetFiles files;  // set before the first load, read by the worker too
    std::unordered_map<std::string, int> counts;
    std::deque<Pending> pending;
    Worker worker;
};
Store& St();

std::string LastPart(const std::string& _path) {
    const size_t slash = _path.find_last_of('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

bool ReadFile(const std::string& _file, std::string& _out) {
    if (St().files.read) return St().files.read(_file, _out);
    std::ifstream in(_file, std::ios::binary);
    if (!in) return false;
    _out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsFile(const std::string& _file) {
    if (St().files.exists) return St().files.exists(_file);
    std::error_code ec;
    return fs::is_regular_file(_file, ec);
}

PicturePtr ReadPng(const std::string& _file, std::string& _error) {
    std::string bytes;
    if (!ReadFile(_file, bytes)) {
        _error = "cannot open " + _file;
        return nullptr;
    }
    std::string why;
    PicturePtr p = Png::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    if (!p) _error = _file + ": " + why;
    return p;
}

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

float Number(const nlohmann::json& _o, const char* _key, float _fallback) {
    auto it = _o.find(_key);
    return it != _o.end() && it->is_number() ? it->get<float>() : _fallback;
}

// P.json beside the atlas picture; returns the library, or nullptr when P.json is not one.
SpriteLibraryPtr ReadLibrary(const std::string& _base, std::string& _error) {
    const std::string file = _base + ".json";
    if (!IsFile(file)) return nullptr;
    std::string text;
    if (!ReadFile(file, text)) {
        _error = "cannot read " + file;
        return nullptr;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        _error = file + ": not valid JSON";
        return nullptr;
    }
    if (doc.value("type", std::string()) != "sprite-library") return nullptr;  // another kind of asset
    const std::string imageName = doc.value("image", std::string());
    if (!ResourceStore::IsSafePath(imageName)) {
        _error = file + ": missing or unsafe \"image\"";
        return nullptr;
    }
    const std::string imageFile = (fs::path(file).parent_path() / imageName).string();
    std::string pngError;
    PicturePtr picture = ReadPng(imageFile, pngError);
    if (!picture) {
        _error = file + ": atlas picture: " + pngError;
        return nullptr;
    }
    const std::string name = LastPart(_base);
    picture->name = name;

    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    atlas->picture = picture;
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        _error = file + ": no \"sprites\" list";
    } else {
        int bad = 0;
        for (const auto& s : *sprites) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                ++bad;
                continue;
            }
            Rect r{Number(s, "x", 0), Number(s, "y", 0), Number(s, "w", 0), Number(s, "h", 0)};
            if (r.width < 0 || r.height < 0 || r.x < 0 || r.y < 0 || r.x + r.width > picture->width ||
                r.y + r.height > picture->height) {
                ++bad;
                continue;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = s["name"].get<std::string>();
            sprite->picture = picture;
            sprite->rect = r;
            sprite->fullSize = {Number(s, "fullW", r.width), Number(s, "fullH", r.height)};
            sprite->offset = {Number(s, "offsetX", 0), Number(s, "offsetY", 0)};
            sprite->pivot = {Number(s, "pivotX", 0.5f), Number(s, "pivotY", 0.5f)};
            auto border = s.find("border");
            if (border != s.end() && border->is_array() && border->size() == 4) {
                const auto& b = *border;
                auto at = [&](size_t i) { return b[i].is_number() ? b[i].get<float>() : 0.f; };
                sprite->border = {at(0), at(1), at(2), at(3)};
            }
            atlas->Add(std::move(sprite));
        }
        if (bad > 0)
            _error = file + ": skipped " + std::to_string(bad) + " sprite(s) with a bad name or rectangle";
    }
    auto library = std::make_shared<SpriteLibrary>();
    library->name = name;
    library->atlas = atlas;
    library->filenameFormat = doc.value("filenameFormat", std::string());
    library->filenameWildcard = doc.value("filenameWildcard", std::string("!!"));
    return library;
}

std::shared_ptr<void> LoadLibrary(const std::string& _base, std::string& _error) {
    return ReadLibrary(_base, _error);
}
std::shared_ptr<void> LoadAtlas(const std::string& _base, std::string& _error) {
    SpriteLibraryPtr library = ReadLibrary(_base, _error);
    return library ? library->atlas : nullptr;
}

uint32_t Le32(const uint8_t* _p) {
    return static_cast<uint32_t>(_p[0]) | (static_cast<uint32_t>(_p[1]) << 8) |
           (static_cast<uint32_t>(_p[2]) << 16) | (static_cast<uint32_t>(_p[3]) << 24);
}

// Length of a RIFF WAVE file from its "fmt " and "data" chunks.
float WavLength(const std::string& _bytes, std::string& _error) {
    const auto* p = reinterpret_cast<const uint8_t*>(_bytes.data());
    const size_t n = _bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        _error = "not a WAVE file";
        return 0;
    }
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= n) {
        const uint32_t size = Le32(p + at + 4);
        if (std::memcmp(p + at, "fmt ", 4) == 0 && at + 8 + 12 <= n) byteRate = Le32(p + at + 8 + 8);
        if (std::memcmp(p + at, "data", 4) == 0) {
            if (byteRate == 0) break;
            const size_t dataSize = std::min<size_t>(size, n - at - 8);
            return static_cast<float>(static_cast<double>(dataSize) / byteRate);
        }
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    _error = "WAVE file without format or data";
    return 0;
}

// Length of an Ogg Vorbis file: last page's granule position over the sample rate.
float OggLength(const std::string& _bytes) {
    const size_t id = _bytes.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > _bytes.size()) return 0;
    const uint32_t rate = Le32(reinterpret_cast<const uint8_t*>(_bytes.data()) + id + 12);
    const size_t last = _bytes.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > _bytes.size()) return 0;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<uint8_t>(_bytes[last + 6 + i]);
    if (granule == ~uint64_t{0}) return 0;
    return static_cast<float>(static_cast<double>(granule) / rate);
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
    clip->length = wav ? WavLength(bytes, _error) : OggLength(bytes);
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

void RegisterLoader(std::type_index _type, AnyLoader _loader, bool _mainThreadOnly) {
    St().loaders[_type] = {std::move(_loader), _mainThreadOnly};
}

void SetAssetFiles(AssetFiles _files) {
    St().files = std::move(_files);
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
    ++St().counts[_path];
    std::string error;
    std::shared_ptr<void> asset;
    const std::string base = FullPath(_path, "");
    if (!Guarded("resource load", [&] { asset = loader->load(base, error); })) asset = nullptr;
    ReportError(_path, error);
    return asset;
}

int LoadCount(const std::string& _path) {
    auto it = St().counts.find(_path);
    return it == St().counts.end() ? 0 : it->second;
}
void ResetCounts() {
    St().counts.clear();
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
}
}  // namespace ResourceStore

namespace resource_detail {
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
        ++St().counts[_path];
        p.basePath = ResourceStore::FullPath(_path, "");
        if (loader->mainThreadOnly) {
            p.mainLoader = *loader;
        } else {
            p.job = std::make_shared<WorkerJob>();
            p.job->load = loader->load;
            p.job->basePath = p.basePath;
            St().worker.Push(p.job);
        }
    }
    St().pending.push_back(std::move(p));
}
}  // namespace resource_detail
