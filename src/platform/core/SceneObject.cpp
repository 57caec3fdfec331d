/*
 * Maintains the tree of scene objects: moving nodes between owning lists, passing visibility down
 * and tearing subtrees down. A node sits in exactly one list, its parent's children or its scene's
 * roots, and moving it hands over the unique_ptr, so raw pointers to it stay valid. Visibility is
 * stored per node and must be refreshed through UpdateShownWithParents whenever the active flag or
 * the parent changes. Destroy only marks and queues; DestroyNow runs the callbacks later.
 * Callbacks can change the tree or the component lists, so several loops read sizes and flags
 * again after each call.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/EngineInternals.h"
#include "platform/core/Guard.h"
#include "platform/core/Scene.h"

SceneObject::SceneObject(std::string _name) : name(std::move(_name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string _name, SceneObject* _parent) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(_name)));
    SceneObject* raw = owned.get();
    if (_parent) {
        raw->parent = _parent;
        raw->scene = _parent->scene;
        // An object made under a hidden parent starts hidden; it has no components yet, so no
        // callbacks are due.
        raw->shownWithParents = _parent->shownWithParents;
        _parent->children.push_back(std::move(owned));
    } else {
        Scene* s = SceneManager::TargetScene();
        raw->scene = s;
        s->roots.push_back(std::move(owned));
    }
    return raw;
}

void SceneObject::Destroy(SceneObject* _object) {
    // The pending flag keeps an object from being queued twice.
    if (!_object || !_object->IsAlive() || _object->destroyPending) return;
    _object->destroyPending = true;
    EngineInternals::PendingDestroy().emplace_back(_object);
}

void SceneObject::Destroy(Component* _component) {
    if (!_component || !_component->IsAlive() || _component->destroyPending) return;
    _component->destroyPending = true;
    EngineInternals::PendingComponentDestroy().emplace_back(_component);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

SceneObject* SceneObject::Child(int _index) const {
    return _index >= 0 && _index < ChildCount() ? children[_index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view _name) const {
    for (auto& c : children)
        if (c->name == _name) return c.get();
    return nullptr;
}

// Looks at a child, then at everything below it, before the next sibling, so a deep match under
// the first child wins over a direct match further on.
SceneObject* SceneObject::FindDescendant(std::string_view _name) const {
    for (auto& c : children) {
        if (c->name == _name) return c.get();
        if (auto* d = c->FindDescendant(_name)) return d;
    }
    return nullptr;
}

namespace {
// The list that owns _o. The cast is needed because this free function only has the const
// accessors; the lists themselves are not const.
std::vector<std::unique_ptr<SceneObject>>& SiblingList(SceneObject* _o) {
    if (_o->Parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(_o->Parent()->Children());
    return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(_o->GetScene()->Roots());
}
}  // namespace

int SceneObject::IndexInParent() const {
    auto& list = SiblingList(const_cast<SceneObject*>(this));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Happens for a root being torn down by its scene: it has left the roots list before its
    // callbacks run.
    return -1;
}

void SceneObject::MoveToIndex(int _index) {
    auto& list = SiblingList(this);
    const int from = IndexInParent();
    if (from < 0) return;
    const int to = std::clamp(_index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts after the removal: with A B C D, moving A to 2 gives B C A D.
    list.insert(list.begin() + to, std::move(owned));
}

void SceneObject::MoveToFront() {
    // Siblings draw in list order, so the last place is the front.
    MoveToIndex(static_cast<int>(SiblingList(this).size()) - 1);
}
void SceneObject::MoveToBack() {
    MoveToIndex(0);
}

// An object does not count as its own descendant.
bool SceneObject::IsDescendantOf(const SceneObject* _ancestor) const {
    for (const SceneObject* o = parent; o; o = o->parent)
        if (o == _ancestor) return true;
    return false;
}

void SceneObject::SetSceneRecursive(Scene* _scene) {
    scene = _scene;
    for (auto& c : children) c->SetSceneRecursive(_scene);
}

void SceneObject::SetParent(SceneObject* _parent, bool _keepWorldPosition) {
    // Refuses to put an object under itself or its own descendant, which would cut the loop off
    // from the scene. Setting the parent it already has only moves it to the front, and a root
    // given a null parent stays where it is.
    if (_parent == parent || _parent == this || (_parent && _parent->IsDescendantOf(this))) {
        if (_parent == parent && _parent) MoveToFront();
        return;
    }
    // Must be taken before the move, while the old parent chain still decides the position.
    const Affine2 world = rect.LocalToWorld();
    auto& from = SiblingList(this);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    auto owned = std::move(*it);
    from.erase(it);
    parent = _parent;
    if (_parent) {
        // The new parent may be in another scene, so the whole subtree has to follow.
        SetSceneRecursive(_parent->scene);
        _parent->children.push_back(std::move(owned));
    } else {
        scene->roots.push_back(std::move(owned));
    }
    if (_keepWorldPosition) {
        const Affine2 parentWorld = parent ? parent->rect.LocalToWorld() : LayoutRect::CanvasToWorld();
        // Solves parentWorld * local = world. With a parent at x 10 and scale 2, and an object at
        // world x 30 and scale 1, the local x is (30 - 10) / 2 = 10 and the local scale 0.5.
        const Affine2 local = parentWorld.Inverse() * world;
        const float sx = std::sqrt(local.a * local.a + local.b * local.b);
        const float sy = std::sqrt(local.c * local.c + local.d * local.d);
        rect.localScale = {sx, sy, rect.localScale.z};
        // The first column is the turned x axis times its scale, so its direction gives the angle,
        // just as Affine2::TRS lays it out.
        rect.localEulerAngles.z = std::atan2(local.b, local.a) * 180.f / 3.14159265358979f;
        rect.SetLocalPosition({local.tx, local.ty, rect.localZ});
    }
    UpdateShownWithParents(parent ? parent->shownWithParents : true);
}

// Works on the root whichever object it is called on, so the whole tree moves, not just this
// branch.
void SceneObject::KeepAcrossScenes() {
    SceneObject* root = Root();
    Scene* persistent = SceneManager::PersistentScene();
    if (root->scene == persistent) return;
    auto& from = root->scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    auto owned = std::move(*it);
    from.erase(it);
    root->SetSceneRecursive(persistent);
    persistent->roots.push_back(std::move(owned));
}

void SceneObject::SetActive(bool _value) {
    if (activeSelf == _value) return;
    activeSelf = _value;
    UpdateShownWithParents(parent ? parent->shownWithParents : true);
}

void SceneObject::UpdateShownWithParents(bool _parentActive) {
    const bool now = _parentActive && activeSelf;
    // If this object's state did not change, nothing below it can have changed through it, so the
    // walk stops here.
    if (now == shownWithParents) return;
    shownWithParents = now;
    const bool building = BuildScope::Open();
    if (now) {
        // Goes by index and reads the size each time, because a callback may add a component and
        // make the vector reallocate, which would break iterators.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->destroyPending) continue;
            if (!c->awoken) {
                if (building) continue;  // woken when the build scope closes
                c->CallAwake();
            }
            // Waking the component may have disabled it or hidden the object again, so both flags
            // are read afresh.
            if (c->enabled && shownWithParents) c->CallShown();
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i) components[i]->CallHidden();
    }
    // Passes the field rather than now, because a callback above may have switched the object
    // again.
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateShownWithParents(shownWithParents);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> _component) {
    Component* c = _component.get();
    c->owner = this;
    components.push_back(std::move(_component));
    EngineInternals::AllComponents().push_back(c);
    if (BuildScope::Open()) {
        // The builder has yet to set the component's fields, so waking waits until the outermost
        // scope closes.
        EngineInternals::PendingAwake().emplace_back(c);
        return;
    }
    // On a hidden object the component is not woken here; UpdateShownWithParents does that when
    // the object is first shown.
    if (shownWithParents) {
        c->CallAwake();
        if (c->enabled && shownWithParents && c->IsAlive()) c->CallShown();
    }
}

namespace {
void CollectSubtree(SceneObject* _o, std::vector<SceneObject*>& _out) {
    _out.push_back(_o);
    for (auto& c : _o->Children()) CollectSubtree(c.get(), _out);
}
}  // namespace

// Works in passes over a list of the subtree taken up front: hide, mark everything dead, call
// OnRemoved, then clear the component registry. Nothing is freed here, so the caller must hold the
// owning pointer until this returns.
void SceneObject::DestroyNow() {
    std::vector<SceneObject*> subtree;
    CollectSubtree(this, subtree);
    for (SceneObject* o : subtree) {
        // The hide calls come first, while Refs into the subtree still resolve.
        if (o->shownWithParents)
            for (auto& c : o->components) c->CallHidden();
    }
    std::vector<Component*> comps;
    for (SceneObject* o : subtree) {
        o->destroyPending = true;
        // The whole subtree is invalidated before the first OnRemoved, so no callback can reach a
        // dying neighbour through a Ref, whatever the order.
        o->Invalidate();
        for (auto& c : o->components) {
            c->destroyPending = true;
            c->Invalidate();
            comps.push_back(c.get());
        }
    }
    for (Component* c : comps) {
        // A component that was never woken gets no OnRemoved, which keeps the two calls paired.
        if (c->awoken)
            Guarded(
                "OnRemoved", [&] { c->OnRemoved(); }, c);
    }
    auto& all = EngineInternals::AllComponents();
    for (Component* c : comps) {
        auto it = std::find(all.begin(), all.end(), c);
        // Set to null instead of erased, so the positions of other entries do not shift under a
        // loop in progress; code that walks this list must skip nulls.
        if (it != all.end()) *it = nullptr;
    }
}

// Builds root first, as in "Menu/Panel/Button". Sibling names may repeat, so a path need not be
// unique.
std::string SceneObject::Path() const {
    if (!parent) return name;
    return parent->Path() + "/" + name;
}

SceneObject* FindObject(std::string_view _name) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots()) {
            // A hidden or doomed object is skipped along with everything beneath it.
            if (!root->ShownWithParents() || root->IsDestroyPending()) continue;
            if (root->name == _name) return root.get();
            std::vector<SceneObject*> stack;
            // Depth-first over active objects only.
            std::function<SceneObject*(SceneObject*)> visit = [&](SceneObject* o) -> SceneObject* {
                for (auto& c : o->Children()) {
                    if (!c->ShownWithParents() || c->IsDestroyPending()) continue;
                    if (c->name == _name) return c.get();
                    if (auto* f = visit(c.get())) return f;
                }
                return nullptr;
            };
            if (auto* f = visit(root.get())) return f;
        }
    return nullptr;
}
