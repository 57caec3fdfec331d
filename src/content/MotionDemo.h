#pragma once
// The "Motion Demo" scene: the interface motion in one place. Cars patrol a street and park, clouds
// glide, every control shrinks while held, the rate panel drops in, and the scene can fade or load
// into itself through the scene loader's overlays. Back asks before quitting.

// Registers the scene with its usual three cars.
void RegisterMotionDemoScene();

namespace MotionDemo {
// Builds the scene into the scene being loaded, with _cars patrolling cars (the benchmark asks for
// many). Each starts its cycle after _firstDelay seconds plus a little more per car.
void Build(int _cars, float _firstDelay = 0.5f);
}  // namespace MotionDemo
