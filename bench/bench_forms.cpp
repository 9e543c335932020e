// A whole extraction of a project of 200 forms with over 100 controls each: Labels, TextBoxes,
// Frames holding Labels, control arrays, one control of every intrinsic kind and menus.
#include <benchmark/benchmark.h>

#include "bench/BenchSession.h"
#include "bench/HeapPeak.h"
#include "shell/model/Session.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;

// Builds the forms target on the first call of either benchmark and keeps it in a static, so both
// share it and the build stays outside the timed loop. The heap peak covers every iteration, while
// the written bytes are those of the last run's store.
void RunForms(benchmark::State& state, int objectDetails, int composite) {
    static const auto bytes = testsupport::BuildTarget(testsupport::MakeLargeFormsTargetSpec({})).bytes;
    const HeapPeak peak;
    std::size_t written = 0;
    for (auto _ : state) {
        BenchSession run;
        auto& [files, beeper, observer, session] = run;
        session.Window().Options.ObjectDetailsOption = objectDetails;
        session.Window().Options.CompositeOption = composite;
        if (session.ExtractBytes(bytes, "forms.exe", observer) != 0) state.SkipWithError("the run did not end in Done");
        // Reset for each run so that the counter holds one run's output, not a sum over the
        // iterations.
        written = 0;
        for (const auto& [path, content] : files.Files()) written += content.size();
    }
    // Counts bytes of target per second: iterations times the file's size.
    state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * bytes.size()));
    // Divides by 1 << 20 to report sizes in MiB.
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["heap_peak_MB"] = peak.GainedMegabytes();
    state.counters["written_MB"] = static_cast<double>(written) / (1 << 20);
}

// The default options: no P-code in Object Details or in the source files.
void BM_TwoHundredFormsOfAHundredControls(benchmark::State& state) { RunForms(state, 0, 0); }

// Each instruction described with a blank line after lead-byte ones, plus a comment line per
// instruction in the source files.
void BM_TwoHundredFormsOfAHundredControls_Details3Composite4(benchmark::State& state) { RunForms(state, 3, 4); }

}  // namespace

BENCHMARK(BM_TwoHundredFormsOfAHundredControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoHundredFormsOfAHundredControls_Details3Composite4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
