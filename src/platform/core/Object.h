#pragma once
// Base of everything that lives in a scene (objects and components) and the weak handle Ref<T>.
// Every live Object owns a slot in one registry; a slot's generation changes when its object dies,
// so a Ref made earlier reads as empty from then on, even while the object's destroy calls run.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot; }
    uint32_t Generation() const { return generation; }
    // False once destruction of this object has begun.
    bool IsAlive() const;

    // Marks this object dead for every Ref (done by the owner before destroy callbacks run).
    void Invalidate();

  private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

namespace ObjectRegistry {
Object* Lookup(uint32_t _slot, uint32_t _generation);
}  // namespace ObjectRegistry

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _target) { Reset(_target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& _other) {
        Reset(_other.Get());
    }

    void Reset(T* _target = nullptr) {
        if (_target && static_cast<const Object*>(_target)->IsAlive()) {
            slot = _target->Slot();
            generation = _target->Generation();
            cached = _target;
        } else {
            slot = 0;
            generation = 0;
            cached = nullptr;
        }
    }
    T* Get() const {
        if (!cached) return nullptr;
        return ObjectRegistry::Lookup(slot, generation) ? cached : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& _o) const { return Get() == _o.Get(); }
    bool operator==(const T* _p) const { return Get() == _p; }

  private:
    uint32_t slot = 0;
    uint32_t generation = 0;
    T* cached = nullptr;
};
