#pragma once
// Shared state of the frame loop, objects and scenes (engine code only).
#include <vector>

#include "platform/core/Object.h"

class Component;
class SceneObject;

struct EngineInternals {
    static std::vector<Component*>& AllComponents();
    static std::vector<Ref<Component>>& PendingStart();
    static std::vector<Ref<Component>>& PendingAwake();
    static std::vector<Ref<SceneObject>>& PendingDestroy();
    static std::vector<Ref<Component>>& PendingComponentDestroy();

    static void RunStarts();
    static void RunUpdates();
    static void RunFixedSteps();
    static void RunAfterUpdates();
    static void RunDestroys();
    static void FlushAwake();
    static void DestroyImmediate(SceneObject* _object);  // detach and destroy now
    static void CompactComponents();
    // Calls _call on every started, running component; those added during the pass wait a frame.
    static void RunEachRunning(const char* _what, void (Component::*_call)());
};
