#pragma once
// A node of a scene: name, active flag, parent, ordered children (sibling order is draw order),
// a LayoutRect and components. Roots are owned by their Scene, children by their parent,
// components by their object. Everyone else holds a Ref.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/Object.h"

class Scene;

class SceneObject : public Object {
  public:
    std::string name;

    // Creates an object under _parent (last child), or as a root of the scene being built / the active scene.
    static SceneObject* Create(std::string _name, SceneObject* _parent = nullptr);
    // Deferred: the object and its subtree go at the end of the frame's update phase.
    static void Destroy(SceneObject* _object);
    static void Destroy(Component* _component);

    ~SceneObject() override;

    bool ActiveSelf() const { return activeSelf; }
    bool ShownWithParents() const { return shownWithParents; }
    void SetActive(bool _value);
    bool IsDestroyPending() const { return destroyPending; }

    SceneObject* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    SceneObject* Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int _index) const;
    SceneObject* FindChild(std::string_view _name) const;       // direct child by name
    SceneObject* FindDescendant(std::string_view _name) const;  // depth-first
    int IndexInParent() const;
    void MoveToIndex(int _index);
    void MoveToFront();
    void MoveToBack();
    // Re-parents; with _keepWorldPosition the screen position, scale and turn are kept, else the layout
    // values. A null parent makes the object a root of its scene.
    void SetParent(SceneObject* _parent, bool _keepWorldPosition = true);
    bool IsDescendantOf(const SceneObject* _ancestor) const;
    // Moves this root to the scene that survives scene changes.
    void KeepAcrossScenes();

    LayoutRect& Rect() { return rect; }
    const LayoutRect& Rect() const { return rect; }

    template <class T, class... Args>
    T* AddComponent(Args&&... _args) {
        auto owned = std::make_unique<T>(std::forward<Args>(_args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->destroyPending)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool _includeInactive = false) const {
        if (!_includeInactive && !shownWithParents) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (auto* t = ch->GetComponentInChildren<T>(_includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& _out, bool _includeInactive = false) const {
        if (!_includeInactive && !shownWithParents) return;
        for (auto* t : GetComponents<T>()) _out.push_back(t);
        for (auto& ch : children) ch->GetComponentsInChildren<T>(_out, _includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, _includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Path from the root, names joined with '/'.
    std::string Path() const;

  private:
    friend class Scene;
    friend class Component;
    friend struct EngineInternals;
    friend struct SceneManagerInternals;
    explicit SceneObject(std::string _name);

    void AttachComponent(std::unique_ptr<Component> _component);
    void UpdateShownWithParents(bool _parentActive);
    void SetSceneRecursive(Scene* _scene);
    void DestroyNow();  // runs destroy callbacks for the subtree and frees it (caller detaches)

    bool activeSelf = true;
    bool shownWithParents = true;
    bool destroyPending = false;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    LayoutRect rect{this};
};

// Finding across all loaded scenes (in load order, depth-first).
template <class T>
T* FindFirst(bool _includeInactive = false);
template <class T>
std::vector<T*> FindAll(bool _includeInactive = false);
// The first active object with this name.
SceneObject* FindObject(std::string_view _name);

#include "platform/core/Scene.h"

template <class T>
T* FindFirst(bool _includeInactive) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots())
            if (!root->IsDestroyPending())
                if (auto* t = root->GetComponentInChildren<T>(_includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindAll(bool _includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots())
            if (!root->IsDestroyPending()) root->GetComponentsInChildren<T>(out, _includeInactive);
    return out;
}
