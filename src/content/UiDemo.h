#pragma once
// The "UI Demo" scene: every interface control on one screen, plus eases moved by a frame routine.
// It is the visual check of the interface and the target of tests/e2e/ui_demo.play.
#include "game/state/SceneNames.h"

namespace UiDemo {
constexpr const char* SceneName = SceneNames::UiDemo;
void Register();
}  // namespace UiDemo
#include "game/state/SceneNames.h"
