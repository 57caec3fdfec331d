#pragma once
// A template is a builder that makes a fresh subtree; cloning it calls the builder.
// The builder fills the new root object and returns its main component.
#include <functional>
#include <type_traits>

#include "platform/core/SceneObject.h"

template <class T>
class Template {
  public:
    using Builder = std::function<T*(SceneObject&)>;
    Template() = default;
    Template(Builder _builder) : builder(std::move(_builder)) {}
    // A template of a derived component serves where one of its base is wanted (a panel to open).
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Template(const Template<U>& _other) {
        if (_other.builder) builder = [b = _other.builder](SceneObject& _root) -> T* { return b(_root); };
    }
    explicit operator bool() const { return static_cast<bool>(builder); }

    // Builds a new subtree as the last child of _parent (or a root of the target scene). Its components
    // wake up after the whole subtree is built; the layout values stay as the builder set them.
    T* Clone(SceneObject* _parent = nullptr) const {
        if (!builder) return nullptr;
        T* result = nullptr;
        {
            BuildScope scope;
            SceneObject* root = SceneObject::Create("", _parent);
            result = builder(*root);
        }
        return result;
    }

  private:
    template <class>
    friend class Template;
    Builder builder;
};
