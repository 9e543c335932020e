// Whole runs that describe every instruction and write every output (Object Details option 3,
// Composite option 4): a synthetic P-code target at two sizes, so that a describer path that grows
// faster than the code shows as a lower rate at the larger size, and the corpus programs with the
// most P-code and the largest file. The synthetic FE and FF instructions lead where a compiled
// program's would, so that their descriptions, not their failure path, are measured. The rate is
// instructions described and written per second, the whole run's time included; the outputs go to
// a store that only counts their bytes. The heap peak is the runs' own, above the target's bytes.
// The corpus programs also run with the default options (pcode_lines:0), under which every
// procedure is still walked to tell a Function from a Sub, but only its exits are described: the
// time a run takes apart from its P-code lines.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/CountingFileStore.h"
#include "bench/HeapPeak.h"
#include "bench/SyntheticPcodeTarget.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/corpus/CorpusPrograms.h"

namespace {

using namespace redere6;

// withLines false: the default options, under which no P-code line is shown and only the exits
// count as described. `image` gives each run its target as the command line would have it.
template <typename Image>
void DescribeAndWrite(benchmark::State& state, Image image, bool withLines = true) {
    const HeapPeak peak;
    std::uint64_t walked = 0;
    std::uint64_t described = 0;
    std::uint64_t written = 0;
    for (auto _ : state) {
        CountingFileStore files;
        WindowModel window = NewWindowModel();
        if (withLines) {
            window.Options.ObjectDetailsOption = 3;
            window.Options.CompositeOption = 4;
        }
        RunContext ctx(window, window.Options, files);
        ctx.Image = image();
        ctx.Paths.TargetPath = "target.exe";
        ctx.Paths.TargetFileTitle = "target.exe";
        RunExtraction(ctx);
        if (ctx.ErrorStatus != 0) state.SkipWithError("the run did not end in Done");
        walked = ctx.CodeBytesWalked;
        described = ctx.Pcode.InstructionsDescribed;
        written = files.Bytes;
    }
    state.counters["instructions_per_second"] = benchmark::Counter(
        static_cast<double>(described) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instructions"] = static_cast<double>(described);
    state.counters["pcode_bytes"] = static_cast<double>(walked);
    state.counters["output_bytes"] = static_cast<double>(written);
    state.counters["heap_peak_MB"] = peak.GainedMegabytes();
}

// arg: MiB of P-code.
void BM_DescribeAndWriteSynthetic(benchmark::State& state) {
    const auto bytes = SyntheticPcodeTarget(static_cast<std::size_t>(state.range(0)) << 20).bytes;
    DescribeAndWrite(state, [&] { return TargetImage(bytes); });
}
BENCHMARK(BM_DescribeAndWriteSynthetic)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

// A program of the shared corpus by its path in the manifest; skipped when the corpus is absent.
// arg: 1 with the P-code lines, 0 without.
void DescribeAndWriteCorpusProgram(benchmark::State& state, std::string_view path) {
    for (const auto& program : testcorpus::CorpusPrograms()) {
        if (program.LocalPath != path) continue;
        if (TargetImage probe; probe.Load(program.ExePath) != TargetImage::LoadResult::Loaded) break;
        state.SetLabel(program.LocalPath);
        // Mapped for each run, as the command line maps its target; a copy would be the bench's own work.
        const auto mapped = [&] {
            TargetImage image;
            (void)image.Load(program.ExePath);
            return image;
        };
        DescribeAndWrite(state, mapped, state.range(0) != 0);
        return;
    }
    state.SkipWithError("the shared corpus is absent");
}

// The corpus program with the most P-code (about 32 KB walked).
void BM_DescribeAndWriteTSplit2(benchmark::State& state) {
    DescribeAndWriteCorpusProgram(state, "badcodes-vb6/TSplit2/TSplit2.exe");
}
BENCHMARK(BM_DescribeAndWriteTSplit2)->ArgName("pcode_lines")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The largest P-code program file of the corpus (a UserControl, 44 Declares, 22 KB of P-code).
void BM_DescribeAndWriteServidor(benchmark::State& state) {
    DescribeAndWriteCorpusProgram(state, "gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe");
}
BENCHMARK(BM_DescribeAndWriteServidor)->ArgName("pcode_lines")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
