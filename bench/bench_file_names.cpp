// Safe file names for many names that clean to one stem: the time per name must stay close to
// that of as many names of distinct stems, rather than grow with the names given before.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "sourcefiles/SafeFileNames.h"

namespace {

// n distinct names, each "obj" and three bytes outside [A-Za-z0-9_]: all clean to "obj___".
std::vector<std::string> NamesOfOneStem(std::size_t n) {
    std::string bytes;
    for (int c = 0x20; c < 0x7F; ++c)
        if (!std::isalnum(c) && c != '_') bytes.push_back(static_cast<char>(c));
    for (int c = 0x80; c < 0x90; ++c) bytes.push_back(static_cast<char>(c));
    std::vector<std::string> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = bytes.size();
        names.push_back(std::string("obj") + bytes[i % k] + bytes[i / k % k] + bytes[i / k / k % k]);
    }
    return names;
}

// n distinct names that clean to n distinct stems: the cost of the stores alone, without suffixes.
std::vector<std::string> NamesOfDistinctStems(std::size_t n) {
    std::vector<std::string> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) names.push_back("obj" + std::to_string(i * 7919 % 1000003));
    return names;
}

void NameAll(benchmark::State& state, const std::vector<std::string>& names) {
    for (auto _ : state) {
        redere6::SafeFileNames files;
        for (const std::string& name : names) benchmark::DoNotOptimize(files.For(name, ".bas"));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_SafeFileNamesOneStem(benchmark::State& state) {
    NameAll(state, NamesOfOneStem(static_cast<std::size_t>(state.range(0))));
}
void BM_SafeFileNamesDistinctStems(benchmark::State& state) {
    NameAll(state, NamesOfDistinctStems(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SafeFileNamesOneStem)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeFileNamesDistinctStems)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(65000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
