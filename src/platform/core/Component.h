#pragma once
// Behaviour attached to a scene object. Lifecycle: Awake when created on an active object (or when the
// object first becomes active), then OnShown; Start before the first Update; Update every frame,
// FixedStep per fixed step, AfterUpdate after all updates; OnHidden, OnRemoved.
#include <string>

#include "platform/core/Object.h"

class SceneObject;
class LayoutRect;
class Routine;
struct RoutineHandle;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject* Owner() const { return owner; }
    LayoutRect& Rect() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool _value);
    bool IsRunning() const;
    bool IsDestroyPending() const { return destroyPending; }

    // Starts a frame routine owned by this component: it runs at once up to its first wait and stops
    // when this component's object is destroyed.
    RoutineHandle StartRoutine(Routine _routine);

    template <class T, class O = SceneObject>
    T* GetComponent() const {
        return owner ? static_cast<O*>(owner)->template GetComponent<T>() : nullptr;
    }

  protected:
    virtual void Awake() {}
    virtual void OnShown() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void OnHidden() {}
    virtual void OnRemoved() {}

  private:
    friend class SceneObject;
    friend struct EngineInternals;

    void CallAwake();
    void CallShown();
    void CallHidden();
    void CallStart();

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledCalled = false;  // OnShown ran without a matching OnHidden
    bool started = false;
    bool destroyPending = false;
};
