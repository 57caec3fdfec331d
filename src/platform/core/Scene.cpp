/*
 * Keeps the registered builders, the loaded scenes and a queue of requested loads and unloads.
 * Requests only join the queue; ProcessActivation takes it over, removes or builds scenes, and
 * puts back the background loads that must still wait. The scene for kept objects stands apart
 * from the loaded list, so a replacing load leaves it alone. Each build runs inside a BuildScope,
 * which holds back the waking of new components until the outermost scope closes.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <map>

#include "platform/core/ContentArrival.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"

Scene::Scene(std::string _name, int _handle) : name(std::move(_name)), handle(_handle) {}
// Defined here, where SceneObject is a complete type, because destroying the unique_ptrs in roots
// needs it.
Scene::~Scene() = default;

// A struct rather than free functions, because Scene and SceneObject name it as a friend; that is
// how it reaches roots and DestroyNow.
struct SceneManagerInternals {
    enum class OpKind { Load, Unload };
    struct Op {
        OpKind kind;
        std::string name;
        LoadMode mode = LoadMode::Replace;
        std::shared_ptr<AsyncOperation> op;
        int handle = 0;
        bool async = false;
        // Set when a background load has passed its waiting step; the build itself happens in a
        // later ProcessActivation call.
        bool read = false;
    };
    struct State {
        std::map<std::string, SceneManager::Builder> registry;
        std::map<std::string, std::function<std::vector<std::string>()>> reads;
        std::vector<std::unique_ptr<Scene>> scenes;
        std::unique_ptr<Scene> persistent;
        Scene* active = nullptr;
        // Used as a stack: the last entry is the scene that parentless objects join.
        std::vector<Scene*> building;
        std::vector<Op> pending;
        // Starts at 1 because handle 0 belongs to the persistent scene.
        int nextHandle = 1;
    };
    static State& S() {
        static State s;
        return s;
    }

    static void DestroyScene(Scene* _scene) {
        // Destroy roots last to first so no root sees a half-gone sibling list.
        while (!_scene->roots.empty()) {
            // The local pointer takes the root out of the list but keeps its memory until
            // DestroyNow has run the callbacks; the object is freed at the end of this pass.
            std::unique_ptr<SceneObject> root = std::move(_scene->roots.back());
            _scene->roots.pop_back();
            root->DestroyNow();
        }
    }

    static void RemoveScene(Scene* _scene) {
        auto& s = S();
        // Runs while the scene is still listed and perhaps active, so destroy callbacks can still
        // look it up.
        DestroyScene(_scene);
        if (s.active == _scene) s.active = nullptr;
        std::erase_if(s.scenes, [&](auto& p) { return p.get() == _scene; });
        // The earliest loaded of the remaining scenes takes over.
        if (!s.active && !s.scenes.empty()) s.active = s.scenes.front().get();
    }

    static Scene* Build(const std::string& _name, LoadMode _mode) {
        auto& s = S();
        auto it = s.registry.find(_name);
        // Checked before anything is unloaded, so an unknown name leaves the current scenes in
        // place.
        if (it == s.registry.end()) {
            Log::Error("Scene '" + _name + "' couldn't be loaded because it is not part of the build");
            return nullptr;
        }
        if (_mode == LoadMode::Replace) {
            while (!s.scenes.empty()) RemoveScene(s.scenes.back().get());
            s.active = nullptr;
            RoutineScheduler::RunFramePhase();  // drops routines whose owners went with the scenes
        }
        s.scenes.push_back(std::make_unique<Scene>(_name, s.nextHandle++));
        Scene* scene = s.scenes.back().get();
        // A scene loaded beside others does not become active unless there is no active scene.
        if (_mode == LoadMode::Replace || !s.active) s.active = scene;
        s.building.push_back(scene);
        {
            BuildScope scope;
            // A builder that throws leaves the scene loaded with whatever it had made so far, and
            // the lines below still restore the stack and close the scope.
            try {
                it->second(*scene);
            } catch (const std::exception& e) {
                Log::Error("Exception while building scene '" + _name + "': " + e.what());
            } catch (...) {
                Log::Error("Unknown exception while building scene '" + _name + "'");
            }
            // Popped before the scope closes, so parentless objects created by the components
            // woken there go to an outer scene being built or else to the active scene, which may
            // not be this one.
            s.building.pop_back();
        }
        return scene;
    }
};

using SMI = SceneManagerInternals;

namespace SceneManager {
void Register(const std::string& _name, Builder _builder) {
    SMI::S().registry[_name] = std::move(_builder);
}
void BuildReads(const std::string& _name, std::function<std::vector<std::string>()> _pathStarts) {
    SMI::S().reads[_name] = std::move(_pathStarts);
}

std::vector<std::string> BuildReadsOf(const std::string& _name) {
    const auto found = SMI::S().reads.find(_name);
    return found != SMI::S().reads.end() && found->second ? found->second() : std::vector<std::string>{};
}

namespace {
// Whether the files the builder of _name reads have all arrived.
bool ReadyToBuild(const std::string& _name) {
    const auto& reads = SMI::S().reads;
    const auto found = reads.find(_name);
    if (found == reads.end() || !found->second) return !ContentArrival::StillArriving();
    // With nothing left to arrive there is no need to ask the scene for its paths.
    if (!ContentArrival::StillArriving()) return true;
    for (const std::string& start : found->second())
        if (ContentArrival::StillComing(start)) return false;
    return true;
}
}  // namespace

bool IsRegistered(const std::string& _name) {
    return SMI::S().registry.count(_name) > 0;
}
std::vector<std::string> RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : SMI::S().registry) out.push_back(k);
    return out;
}

void LoadScene(const std::string& _name, LoadMode _mode) {
    // The operation is not handed to the caller, but it must exist because ProcessActivation
    // writes progress to it without a null check.
    SMI::S().pending.push_back(
        {SMI::OpKind::Load, _name, _mode, std::make_shared<AsyncOperation>(), 0, false, false});
}

std::shared_ptr<AsyncOperation> LoadInBackground(const std::string& _name, LoadMode _mode) {
    auto op = std::make_shared<AsyncOperation>();
    SMI::S().pending.push_back({SMI::OpKind::Load, _name, _mode, op, 0, true, false});
    return op;
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(int _handle) {
    auto op = std::make_shared<AsyncOperation>();
    // An unload is found by its handle alone; the name and mode only fill their places.
    SMI::S().pending.push_back({SMI::OpKind::Unload, "", LoadMode::Replace, op, _handle, true, false});
    return op;
}

Scene* GetActiveScene() {
    return SMI::S().active;
}
std::string ActiveSceneName() {
    return SMI::S().active ? SMI::S().active->Name() : std::string();
}

std::vector<Scene*> LoadedScenes() {
    auto& s = SMI::S();
    std::vector<Scene*> out;
    for (auto& p : s.scenes) out.push_back(p.get());
    if (s.persistent && !s.persistent->Roots().empty()) out.push_back(s.persistent.get());
    return out;
}

Scene* FindScene(int _handle) {
    for (auto& p : SMI::S().scenes)
        if (p->Handle() == _handle) return p.get();
    return nullptr;
}

Scene* TargetScene() {
    auto& s = SMI::S();
    if (!s.building.empty()) return s.building.back();
    if (s.active) return s.active;
    // With nothing loaded or being built, an empty scene is made and becomes active, so the result
    // is never null.
    s.scenes.push_back(std::make_unique<Scene>("Untitled", s.nextHandle++));
    s.active = s.scenes.back().get();
    return s.active;
}

// Made on first use and kept out of the scenes list, so FindScene, and with it UnloadSceneAsync,
// cannot reach it.
Scene* PersistentScene() {
    auto& s = SMI::S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("KeepAcrossScenes", 0);
    return s.persistent.get();
}

bool IsChangingScene() {
    return !SMI::S().pending.empty();
}

void ProcessActivation() {
    auto& s = SMI::S();
    std::vector<SMI::Op> ops;
    // The queue is swapped out first, so requests made by builders or destroy callbacks land in a
    // fresh list and wait for the next call instead of growing the vector being walked.
    ops.swap(s.pending);
    std::vector<SMI::Op> keep;
    for (auto& op : ops) {
        if (op.kind == SMI::OpKind::Unload) {
            // The operation completes even when no scene has this handle, so whoever waits on it
            // is not left hanging.
            if (Scene* scene = FindScene(op.handle)) SMI::RemoveScene(scene);
            op.op->progress = 1;
            op.op->isDone = true;
            continue;
        }
        if (op.async && !op.read) {
            // Built only once its files have arrived: a builder reads them as it goes.
            if (!ReadyToBuild(op.name)) {
                // A waiting load does not hold up the requests behind it; they are still handled
                // in this pass.
                keep.push_back(std::move(op));
                continue;
            }
            // A background load needs at least two calls: the first one that finds its files there
            // sets 0.9 and keeps it, and a later one builds it and sets 1 if activation is
            // allowed.
            op.read = true;
            op.op->progress = 0.9f;
            keep.push_back(std::move(op));
            continue;
        }
        if (op.async && !op.op->activationAllowed) {
            keep.push_back(std::move(op));
            continue;
        }
        SMI::Build(op.name, op.mode);
        // Also reached when the name was unknown or the builder threw: done means handled, not
        // that the scene was built.
        op.op->progress = 1;
        op.op->isDone = true;
    }
    // Requests made while activating come after the ones kept waiting.
    keep.insert(keep.end(), std::make_move_iterator(s.pending.begin()),
                std::make_move_iterator(s.pending.end()));
    s.pending = std::move(keep);
}

// Registered builders, their path lists and the handle counter survive, so scenes can be loaded
// again and old handles are not reused. Operations still in the queue are dropped without being
// marked done.
void Reset() {
    auto& s = SMI::S();
    s.pending.clear();
    while (!s.scenes.empty()) SMI::RemoveScene(s.scenes.back().get());
    if (s.persistent) SMI::DestroyScene(s.persistent.get());
    s.persistent.reset();
    s.active = nullptr;
}
}  // namespace SceneManager

namespace {
int& BuildDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace

BuildScope::BuildScope() {
    ++BuildDepth();
}
BuildScope::~BuildScope() {
    // The depth is already 0 when the flush runs, so Open() is false and components added during
    // it are woken directly. With a scope nested in another, the depth goes 1, 2, 1, 0 and only
    // the last step flushes.
    if (--BuildDepth() == 0) EngineInternals::FlushAwake();
}
bool BuildScope::Open() {
    return BuildDepth() > 0;
}
