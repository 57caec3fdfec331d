// Reading and writing a large character list: 5,000 characters with 20 layers each (about 5.6 MB).
// Files go to a fresh folder under the working directory so the sync hits a real disk, not tmpfs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "BigCharacterList.h"
#include "game/state/SaveCharacters.h"

namespace {
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "savesbench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (path != ".") std::filesystem::remove_all(path, ignored);
    }
};

void Load(benchmark::State& _state) {
    BenchFolder folder;
    const std::string file = folder.path + "/characters.xml";
    BigList()->SaveTo(file, false);
    size_t bytes = std::filesystem::file_size(file);
    for (auto _ : _state) {
        auto list = SaveCharacters::LoadFrom(file);
        benchmark::DoNotOptimize(list);
        _state.PauseTiming();  // freeing the result is not part of reading it
        list.reset();
        _state.ResumeTiming();
    }
    _state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    _state.SetBytesProcessed(static_cast<int64_t>(_state.iterations() * bytes));
}

void Save(benchmark::State& _state, bool _sync) {
    BenchFolder folder;
    const std::string file = folder.path + "/characters.xml";
    auto list = BigList();
    for (auto _ : _state) list->SaveTo(file, _sync);
    _state.SetBytesProcessed(static_cast<int64_t>(_state.iterations() * std::filesystem::file_size(file)));
}

void ToXml(benchmark::State& _state) {
    auto list = BigList();
    for (auto _ : _state) benchmark::DoNotOptimize(list->ToXml());
}
}  // namespace

BENCHMARK(Load)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, WithSync, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, WithoutSync, false)->Unit(benchmark::kMillisecond);
BENCHMARK(ToXml)->Unit(benchmark::kMillisecond);
