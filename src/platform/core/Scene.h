#pragma once
// Scenes are named builders registered once; loading runs the builder into a fresh Scene.
// Loads and unloads take effect at the scene-activation point at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SceneObject;

class Scene {
  public:
    explicit Scene(std::string _name, int _handle);
    ~Scene();
    const std::string& Name() const { return name; }
    int Handle() const { return handle; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }

  private:
    friend class SceneObject;
    friend struct EngineInternals;
    friend struct SceneManagerInternals;
    std::string name;
    int handle;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

// An operation that completes on a later frame; awaitable from routines.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    float progress = 0;
    bool isDone = false;
    bool activationAllowed = true;
};

enum class LoadMode { Replace, Beside };

namespace SceneManager {
using Builder = std::function<void(Scene&)>;
void Register(const std::string& _name, Builder _builder);
bool IsRegistered(const std::string& _name);
std::vector<std::string> RegisteredNames();
// Where the files a scene's builder reads lie: the starts of their full paths (a folder ending in
// "/", or a resource's path and "."), asked for when the scene is about to be built. A scene loaded
// in the background is built once none of these is still arriving; a scene that names none waits
// until all the content is there.
void BuildReads(const std::string& _name, std::function<std::vector<std::string>()> _pathStarts);
// What the scene names now (nothing when it names none).
std::vector<std::string> BuildReadsOf(const std::string& _name);

// Replaces (Replace) or joins (Beside) the loaded scenes at this frame's activation point.
void LoadScene(const std::string& _name, LoadMode _mode = LoadMode::Replace);
// Reads the scene on the next activation point (progress 0.9) and activates it at a later one once
// activationAllowed is true (progress 1, done).
std::shared_ptr<AsyncOperation> LoadInBackground(const std::string& _name,
                                                 LoadMode _mode = LoadMode::Replace);
std::shared_ptr<AsyncOperation> UnloadSceneAsync(int _handle);

Scene* GetActiveScene();
std::string ActiveSceneName();
// Scenes in load order; the scene of surviving objects comes first when it has any.
std::vector<Scene*> LoadedScenes();
Scene* FindScene(int _handle);
// Where objects created without a parent go: the scene being built, else the active scene.
Scene* TargetScene();
Scene* PersistentScene();
// True while any load or unload is pending.
bool IsChangingScene();

// Frame loop hook: applies pending loads and unloads.
void ProcessActivation();
// Unloads everything (tests).
void Reset();
}  // namespace SceneManager

// While a build scope is open, components added get Awake/OnShown only when the outermost scope
// closes, after the builder has set their fields (as a scene or a template is built).
class BuildScope {
  public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool Open();
};
