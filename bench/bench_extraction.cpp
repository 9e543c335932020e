// Whole extractions: the largest real program of the corpus and a large synthetic project.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bench/BenchSession.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/model/Session.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;

void RunWhole(benchmark::State& state, const std::vector<std::uint8_t>& bytes, int objectDetails, int composite) {
    for (auto _ : state) {
        BenchSession run;
        auto& [files, beeper, observer, session] = run;
        session.Window().Options.ObjectDetailsOption = objectDetails;
        session.Window().Options.CompositeOption = composite;
        const int status = session.ExtractBytes(bytes, "target.exe", observer);
        if (status != 0) state.SkipWithError("the run did not end in Done");
        benchmark::DoNotOptimize(files.Files().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * bytes.size()));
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

// The largest corpus program with every option, written to disk and published into an output
// folder that holds the previous iteration's output: what a user's rerun costs, syncs and all.
void BM_LargestCorpusProgramEveryOptionOnDisk(benchmark::State& state) {
    std::string name;
    const auto bytes = LargestCorpusProgram(name, "");
    if (bytes.empty()) {
        state.SkipWithError("the shared corpus is absent");
        return;
    }
    state.SetLabel(name);
    const std::filesystem::path app =
        std::filesystem::temp_directory_path() / ("redere6-bench-disk-" + std::to_string(::getpid()));
    for (auto _ : state) {
        DiskFileStore files;
        SilentBeeper beeper;
        RunObserver observer;
        Session session(files, beeper);
        session.StartUp(app.string());
        RunOptions& options = session.Window().Options;
        options.ObjectDetailsOption = 3;
        options.CompositeOption = 4;
        options.IDCOption = 2;
        options.ShowOffsets = true;
        options.Verbose = true;
        if (session.ExtractBytes(bytes, "target.exe", observer) != 0)
            state.SkipWithError("the run did not end in Done");
    }
    std::filesystem::remove_all(app);
    state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<std::size_t>(state.iterations()) * bytes.size()));
}

void BM_LargeSyntheticProject(benchmark::State& state) {
    static const auto bytes = testsupport::BuildTarget(testsupport::MakeLargeTargetSpec({})).bytes;
    RunWhole(state, bytes, 0, 0);
}

// A sparse file of the given length beginning with "MZ": it holds no data blocks, so only what
// the run reads of it costs time.
std::string SparseTarget(std::uint64_t length) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("redere6-bench-sparse-" + std::to_string(length) + ".exe")).string();
    std::ofstream(path, std::ios::binary) << "MZ";
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) return {};
    return path;
}

// Open and Extract of a sparse file on disk, which must end with the given status.
void RunSparse(benchmark::State& state, std::uint64_t length, int expected) {
    const std::string path = SparseTarget(length);
    if (path.empty()) {
        state.SkipWithError("no sparse file");
        return;
    }
    for (auto _ : state) {
        BenchSession run;
        auto& [files, beeper, observer, session] = run;
        if (!session.Open(path) || session.Extract(observer) != expected) state.SkipWithError("unexpected status");
    }
    std::filesystem::remove(path);
    state.counters["file_bytes"] = static_cast<double>(length);
}

// A 4 GiB file is refused with 201 by its size; it once cost 4.2 GB of memory and 90 s.
void BM_SparseFourGibTargetRefused(benchmark::State& state) { RunSparse(state, std::uint64_t{4} << 30, 201); }

// A 2 GiB file is mapped, not copied: the run reads its headers only and ends with 202.
void BM_SparseTwoGibTargetMapped(benchmark::State& state) { RunSparse(state, std::uint64_t{2} << 30, 202); }

}  // namespace

BENCHMARK(BM_SparseFourGibTargetRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparseTwoGibTargetMapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestCorpusProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPcodeCorpusProgram_Details2Composite4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestCorpusProgramEveryOptionOnDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSyntheticProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
