#pragma once
// The game's one random source; seedable so runs repeat.
#include <cstdint>

namespace Random {
void Seed(uint64_t _seed);
// Uniform integer in [_min, _maxExclusive); _min when the range is empty.
int Range(int _min, int _maxExclusive);
// Uniform float in [_min, _max].
float Range(float _min, float _max);
}  // namespace Random
