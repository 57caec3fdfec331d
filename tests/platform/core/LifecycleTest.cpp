/*
 * Checks when component callbacks run and what a Ref shows while its object is destroyed. Probe
 * components write tagged entries to a journal that the fixture points at its own log, and the
 * tests compare that log after creating, hiding or destroying objects and running frames.
 * Destruction is only requested by Destroy and carried out in the next frame. Other tests cover
 * delayed waking, disabled components and exceptions thrown from callbacks or scene builders.
 */
#include <stdexcept>

#include "platform/core/Template.h"
#include "support/TestWorld.h"

namespace {
// Global because probes are created by the engine's AddComponent and get no log passed in. It must
// be set before a probe wakes and stay set until the last one is gone.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
  public:
    std::string tag = "p";
    bool throwInUpdate = false;
    Ref<SceneObject> selfSeenInDestroy;
    bool* selfReadInDestroy = nullptr;  // whether that Ref read as an object, taken inside OnRemoved
    int updates = 0;

  protected:
    void Awake() override { journal->push_back(tag + ".Awake"); }
    void OnShown() override { journal->push_back(tag + ".OnShown"); }
    void Start() override { journal->push_back(tag + ".Start"); }
    void Update() override {
        // Counted before the throw, so a failing probe still shows how often it was called.
        ++updates;
        // Only the first update is journalled, which keeps the expected lists the same however
        // many frames run.
        if (updates == 1) journal->push_back(tag + ".Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void AfterUpdate() override {
        if (updates == 1) journal->push_back(tag + ".AfterUpdate");
    }
    void OnHidden() override { journal->push_back(tag + ".OnHidden"); }
    void OnRemoved() override {
        journal->push_back(tag + ".OnRemoved");
        selfSeenInDestroy = Owner();
        // Read at once inside the callback, since the probe and its Ref are gone by the time the
        // test could look.
        if (selfReadInDestroy) *selfReadInDestroy = static_cast<bool>(selfSeenInDestroy);
    }
};

class LifecycleTest : public TestWorld {
  protected:
    std::vector<std::string> log;
    void SetUp() override {
        TestWorld::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The world goes first: destroying leftover probes still writes to the journal, which must
        // not be null by then.
        TestWorld::TearDown();
        journal = nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, CallsComeInOrderAndDestroyIsDeferred) {
    SceneObject* o = SceneObject::Create("o");
    auto* p = o->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnShown"}));
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.Awake", "p.OnShown", "p.Start", "p.Update", "p.AfterUpdate"}));
    log.clear();

    Ref<SceneObject> ref(o);
    SceneObject::Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the update phase";
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnHidden", "p.OnRemoved"}));
    (void)p;
}

TEST_F(LifecycleTest, RefIsEmptyInsideTheTargetsDestroyCall) {
    SceneObject* o = SceneObject::Create("o");
    auto* p = o->AddComponent<Probe>();
    // Starts as true, so a false at the end proves that OnRemoved ran and read the Ref as empty.
    bool selfRead = true;
    p->selfReadInDestroy = &selfRead;
    Ref<Probe> probeRef(p);
    SceneObject::Destroy(o);
    Frames(1);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(log.back(), "p.OnRemoved");
    EXPECT_FALSE(selfRead) << "a Ref the probe took to its own object inside OnRemoved reads as none";
}

TEST_F(LifecycleTest, RefSeenInsideDestroyReadsNone) {
    struct Watcher : Component {
        Ref<SceneObject> target;
        bool sawTarget = true;
        void OnRemoved() override { sawTarget = static_cast<bool>(target); }
    };
    SceneObject* o = SceneObject::Create("o");
    auto* w = o->AddComponent<Watcher>();
    w->target = o;
    bool* result = &w->sawTarget;
    bool captured = true;
    // Read the flag from inside the destroy call through a second component that outlives nothing.
    struct Reporter : Component {
        Watcher* w = nullptr;
        bool* out = nullptr;
        void OnRemoved() override { *out = w->sawTarget; }
    };
    auto* r = o->AddComponent<Reporter>();
    r->w = w;
    r->out = &captured;
    (void)result;
    SceneObject::Destroy(o);
    Frames(1);
    EXPECT_FALSE(captured) << "a Ref to an object being destroyed must already read as none";
}

TEST_F(LifecycleTest, BuildScopeDelaysAwakeUntilFieldsAreSet) {
    std::string tagAtAwake;
    struct Tagged : Component {
        std::string tag;
        std::string* seen = nullptr;
        void Awake() override { *seen = tag; }
    };
    Template<Tagged> tpl([&](SceneObject& root) {
        auto* t = root.AddComponent<Tagged>();
        // If Awake ran already inside AddComponent, `seen` would still be null when it is written
        // through. The template holds Awake back until the builder has returned.
        t->seen = &tagAtAwake;
        t->tag = "set by the builder";
        return t;
    });
    tpl.Clone();
    EXPECT_EQ(tagAtAwake, "set by the builder");
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent);
    auto* p = child->AddComponent<Probe>();
    // The tag can be set late because the hidden parent keeps the probe from waking; even its
    // Awake entry then carries "c".
    p->tag = "c";
    Frames(1);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnShown"}));
    Frames(1);
    EXPECT_EQ(log.back(), "c.AfterUpdate");
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnHidden"}));
    // Hiding the parent leaves the child's own flag alone, so the child returns when the parent
    // does.
    EXPECT_FALSE(child->ShownWithParents());
    EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(LifecycleTest, ExceptionStopsOnlyTheThrowingCall) {
    SceneObject* o = SceneObject::Create("Parent");
    auto* bad = SceneObject::Create("o", o)->AddComponent<Probe>();
    bad->tag = "bad";
    bad->throwInUpdate = true;
    auto* good = SceneObject::Create("o2")->AddComponent<Probe>();
    good->tag = "good";
    Frames(3);
    EXPECT_EQ(good->updates, 3);
    // The throwing probe is called again in every frame; an exception ends that one call and does
    // not disable the component.
    EXPECT_EQ(bad->updates, 3);
    EXPECT_EQ(LogCount("boom"), 3);
    EXPECT_EQ(LogCount("Exception in Update of Parent/o ((anonymous namespace)::Probe): boom"), 3)
        << "the log names the object and the component";
}

TEST_F(LifecycleTest, AnExceptionOfAnyTypeNamesItsPlace) {
    struct Thrower : Component {
        // An int is not a std::exception and has no message, so the log can give only the callback
        // and the object.
        void Start() override { throw 42; }
    };
    SceneObject::Create("Thrower Home")->AddComponent<Thrower>();
    Frames(1);
    EXPECT_TRUE(LogContains("Unknown exception in Start of Thrower Home ("));
    SceneManager::Register("Broken", [](Scene&) { throw 7; });
    SceneManager::LoadScene("Broken");
    Frames(1);
    EXPECT_TRUE(LogContains("Unknown exception while building scene 'Broken'"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = SceneObject::Create("o");
    auto* p = o->AddComponent<Probe>();
    Frames(1);
    log.clear();
    SceneObject::Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr) << "a dying component is no longer found";
    EXPECT_TRUE(log.empty()) << "its destroy calls wait for the end of the update phase";
    Frames(1);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnHidden", "p.OnRemoved"}));
}

TEST_F(LifecycleTest, StartRunsOnlyForEnabledComponents) {
    auto* p = SceneObject::Create("o")->AddComponent<Probe>();
    // Switched off before the first frame, when Start has not run yet; Start is then held over
    // until the component is enabled.
    p->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p->updates, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "p.Start"), log.end());
}
