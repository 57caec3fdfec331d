// Peak heap taken by reading and by writing a large character list, as a multiple of the file's size.
// Every allocation of this program is counted, so the figures include the file's text and the records.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "BigCharacterList.h"
#include "game/state/SaveCharacters.h"

namespace {
// Bytes now held through the operators below, in malloc's usable sizes, which can exceed the sizes
// asked for.
std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Counted(size_t _bytes) {
    // Zero bytes still needs a distinct non-null pointer, so it asks for one.
    void* p = std::malloc(_bytes ? _bytes : 1);
    if (!p) throw std::bad_alloc();
    size_t now = live += malloc_usable_size(p);
    size_t seen = peak.load();
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}
void Uncounted(void* _p) {
    if (!_p) return;
    // The size must be read before the block is freed, and matches what Counted added.
    live -= malloc_usable_size(_p);
    std::free(_p);
}

// Peak heap above what was live before _work, while it ran.
template <class Work>
size_t PeakDuring(Work _work) {
    const size_t before = live.load();
    // Restarting from the current level drops earlier peaks: with 10 MB live and a high point of
    // 34 MB, the result is 24 MB.
    peak = before;
    _work();
    return peak.load() - before;
}

std::string BigFile() {
    std::string pattern = (std::filesystem::current_path() / "savememory-XXXXXX").string();
    std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    return folder + "/characters.xml";
}

void LoadPeak(benchmark::State& _state) {
    const std::string file = BigFile();
    BigList()->SaveTo(file, false);
    const auto bytes = static_cast<double>(std::filesystem::file_size(file));
    size_t most = 0;
    // The loaded list dies inside the lambda, so it counts towards the peak but not towards the
    // next round's starting level.
    for (auto _ : _state)
        most = std::max(most, PeakDuring([&] { benchmark::DoNotOptimize(SaveCharacters::LoadFrom(file)); }));
    _state.counters["FileMB"] = bytes / 1e6;
    _state.counters["PeakMB"] = static_cast<double>(most) / 1e6;
    _state.counters["PeakPerFileByte"] = static_cast<double>(most) / bytes;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

void SavePeak(benchmark::State& _state) {
    const std::string file = BigFile();
    // Built before measuring, so the peak holds only what writing adds to the list.
    auto list = BigList();
    size_t most = 0;
    for (auto _ : _state) most = std::max(most, PeakDuring([&] { list->SaveTo(file, false); }));
    const auto bytes = static_cast<double>(std::filesystem::file_size(file));
    _state.counters["PeakMB"] = static_cast<double>(most) / 1e6;
    _state.counters["PeakPerFileByte"] = static_cast<double>(most) / bytes;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
}  // namespace

void* operator new(size_t _bytes) {
    return Counted(_bytes);
}
void* operator new[](size_t _bytes) {
    return Counted(_bytes);
}
void operator delete(void* _p) noexcept {
    Uncounted(_p);
}
void operator delete[](void* _p) noexcept {
    Uncounted(_p);
}
// The size passed is ignored, since live counts usable sizes.
void operator delete(void* _p, size_t) noexcept {
    Uncounted(_p);
}
void operator delete[](void* _p, size_t) noexcept {
    Uncounted(_p);
}

BENCHMARK(LoadPeak)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SavePeak)->Unit(benchmark::kMillisecond)->Iterations(3);
