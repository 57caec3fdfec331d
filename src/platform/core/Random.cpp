/*
 * Both Range overloads draw from one shared generator, so an extra draw of either kind shifts the
 * results that follow.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
}
}  // namespace

namespace Random {
void Seed(uint64_t _seed) {
    Engine().seed(_seed);
}
int Range(int _min, int _maxExclusive) {
    if (_maxExclusive <= _min) return _min;
    // The distribution includes both bounds, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(_min, _maxExclusive - 1);
    return d(Engine());
}
float Range(float _min, float _max) {
    if (_max <= _min) return _min;
    // Closed range: draw on [0, 1] inclusive.
    const double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(_min + (_max - _min) * u);
}
}  // namespace Random
