// Whole extractions: the largest real program of the corpus and a large synthetic project.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/FileStore.h"
#include "shell/model/Session.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;

void RunWhole(benchmark::State& state, const std::vector<std::uint8_t>& bytes, int objectDetails, int composite) {
    for (auto _ : state) {
        MemoryFileStore files;
        SilentBeeper beeper;
        RunObserver observer;
        Session session(files, beeper);
        session.StartUp("/app");
        session.Window().Options.ObjectDetailsOption = objectDetails;
        session.Window().Options.CompositeOption = composite;
        const int status = session.ExtractBytes(bytes, "target.exe", observer);
        if (status != 0) state.SkipWithError("the run did not end in Done");
        benchmark::DoNotOptimize(files.Files().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

std::vector<std::uint8_t> LargestCorpusProgram(std::string& name, const std::string& mode) {
    std::vector<std::uint8_t> largest;
    for (const auto& program : testcorpus::CorpusPrograms()) {
        if (program.IsNegative() || (!mode.empty() && program.Mode != mode)) continue;
        const auto bytes = testcorpus::ReadFileBytes(program.ExePath);
        if (bytes && bytes->size() > largest.size()) {
            largest.assign(bytes->begin(), bytes->end());
            name = program.LocalPath;
        }
    }
    return largest;
}

// The largest corpus program of a compile mode ("" for any), run with the given options.
void RunLargestCorpusProgram(benchmark::State& state, const std::string& mode, int objectDetails, int composite) {
    std::string name;
    const auto bytes = LargestCorpusProgram(name, mode);
    if (bytes.empty()) {
        state.SkipWithError("the shared corpus is absent");
        return;
    }
    state.SetLabel(name);
    RunWhole(state, bytes, objectDetails, composite);
}

void BM_LargestCorpusProgram(benchmark::State& state) { RunLargestCorpusProgram(state, "", 0, 0); }

void BM_LargestPcodeCorpusProgram_Details2Composite4(benchmark::State& state) {
    RunLargestCorpusProgram(state, "P-code", 2, 4);
}

void BM_LargeSyntheticProject(benchmark::State& state) {
    static const auto bytes = testsupport::BuildTarget(testsupport::MakeLargeTargetSpec({})).bytes;
    RunWhole(state, bytes, 0, 0);
}

}  // namespace

BENCHMARK(BM_LargestCorpusProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPcodeCorpusProgram_Details2Composite4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSyntheticProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
