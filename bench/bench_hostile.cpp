// Hostile targets whose tables would make a run read, keep or write far more than the file
// justifies, at growing sizes: time and peak memory should grow with the file, not faster. The
// amplification cases run with every output on and show the bytes written and the heap peak per
// byte of target against the run's bounds (512 and 64 per byte, plus 64 and 256 MiB).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/BenchSession.h"
#include "bench/CountingFileStore.h"
#include "bench/HeapPeak.h"
#include "pcode/ImportSlotNames.h"
#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/Session.h"
#include "shell/model/WindowModel.h"
#include "target/output/OutputBudget.h"
#include "target/output/OutputList.h"
#include "target/run/RunContext.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"

namespace {

using namespace redere6;
using testsupport::BuiltTarget;

// Built once per size: building is not what is measured. The sizes are the benchmarks' own, never negative.
template <typename Make>
const BuiltTarget& Cached(std::int64_t range, Make make) {
    static std::map<std::size_t, BuiltTarget> built;
    const auto size = static_cast<std::size_t>(range);
    auto found = built.find(size);
    if (found == built.end()) found = built.emplace(size, make(size)).first;
    return found->second;
}

// Whole runs; the status is a counter, since most of these targets end with a numbered error.
void RunWhole(benchmark::State& state, const BuiltTarget& target, int objectDetails = 0) {
    const HeapPeak peak;
    int status = -1;
    std::size_t written = 0;
    for (auto _ : state) {
        BenchSession run;
        auto& [files, beeper, observer, session] = run;
        session.Window().Options.ObjectDetailsOption = objectDetails;
        status = session.ExtractBytes(target.bytes, "target.exe", observer);
        written = 0;
        for (const auto& [path, content] : files.Files()) written += content.size();
    }
    state.counters["file_MB"] = static_cast<double>(target.bytes.size()) / (1 << 20);
    state.counters["heap_peak_MB"] = peak.GainedMegabytes();
    state.counters["written_MB"] = static_cast<double>(written) / (1 << 20);
    state.counters["status"] = status;
}

// Whole runs with every output on into a store that counts the bytes written and keeps none, so
// that the heap peak is what the run holds.
void RunEveryOutput(benchmark::State& state, const BuiltTarget& target) {
    const HeapPeak peak;
    int status = -1;
    std::uint64_t written = 0;
    for (auto _ : state) {
        CountingFileStore files;
        SilentBeeper beeper;
        RunObserver observer;
        Session session(files, beeper);
        session.StartUp("/app");
        session.Window().Options = {
            .ObjectDetailsOption = 3, .CompositeOption = 4, .IDCOption = 2, .ShowOffsets = true, .Verbose = true};
        status = session.ExtractBytes(target.bytes, "target.exe", observer);
        written = files.Bytes;
    }
    const auto length = static_cast<double>(target.bytes.size());
    const double heap = peak.GainedMegabytes() * (1 << 20);
    const double writeBound = static_cast<double>(OutputBudget::kWrittenPerTargetByte) * length + (64 << 20);
    const double memoryBound = 64 * length + (256 << 20);
    state.counters["file_kB"] = length / 1024;
    state.counters["written_MB"] = static_cast<double>(written) / (1 << 20);
    state.counters["heap_peak_MB"] = peak.GainedMegabytes();
    state.counters["written_per_byte"] = static_cast<double>(written) / length;
    state.counters["heap_per_byte"] = heap / length;
    state.counters["written_of_bound"] = static_cast<double>(written) / writeBound;
    state.counters["heap_of_bound"] = heap / memoryBound;
    state.counters["within_bounds"] = static_cast<double>(written) <= writeBound && heap <= memoryBound;
    state.counters["status"] = status;
}

// `count` LitStr instructions (3 bytes of file each) that all name one string of 65,535
// characters, with every output on: each would show the string in the report, the module file and
// the script.
void BM_LiteralsNamingOneLongString(benchmark::State& state) {
    RunEveryOutput(state, Cached(state.range(0),
                                 [](std::size_t n) { return testsupport::LiteralsNamingOneLongString(n, 65535); }));
}

// The same targets with the default options: nothing shows the P-code, yet every procedure is
// walked to tell a Function from a Sub.
void BM_LiteralsNamingOneLongStringDefaultOptions(benchmark::State& state) {
    RunWhole(state,
             Cached(state.range(0), [](std::size_t n) { return testsupport::LiteralsNamingOneLongString(n, 65535); }));
}

// dwords / 5 descriptors sharing one lookup table of `dwords` entries.
void BM_SelfPointingImportBlock(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0), [](std::size_t n) { return testsupport::SelfPointingImportBlock(n); }));
}

// `count` lookup entries that all name one 255-character import: 4 bytes of file each, so that
// 8,000,000 make a 32 MB file.
void BM_ImportsNamingOneLongName(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0), [](std::size_t n) { return testsupport::ImportsNamingOneName(n, 255); }));
}

// `count` export name pointers that all lead to one 255-character name, 4 bytes of file each.
void BM_ExportsNamingOneLongName(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0), [](std::size_t n) { return testsupport::ExportsNamingOneName(n, 255); }));
}

// `count` distinct exports named in descending order, each sorted into the Externals Pool.
void BM_ExportsInDescendingOrder(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0), [](std::size_t n) {
                 testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
                 for (std::size_t i = n; i > 0; --i) spec.exports.push_back("Export" + std::to_string(1000000 + i));
                 return testsupport::BuildTarget(spec);
             }));
}

// The sorted list alone: `count` lines in descending order, then one read.
void BM_SortedListInDescendingOrder(benchmark::State& state) {
    std::vector<std::string> lines;
    for (std::int64_t i = state.range(0); i > 0; --i) lines.push_back("Export" + std::to_string(1000000 + i));
    for (auto _ : state) {
        SortedOutputList list;
        for (const std::string& line : lines) list.Add(line);
        benchmark::DoNotOptimize(list.Lines().data());
    }
}

// `claims` procedures that each claim 65,534 bytes over one 65,001-byte procedure (579 claims fill
// the 580 methods an object may have), walked with
// Object Details on.
void BM_OverlappingProcedures(benchmark::State& state) {
    RunWhole(state,
             Cached(state.range(0), [](std::size_t n) { return testsupport::OverlappingProcedures(13000, n, 65534); }),
             1);
}

// `copies` object descriptors sharing one module's ObjectInfo, whose method table lists 580
// procedures and whose constant pool holds 580 entries leading to one Declare: 48 bytes of file
// per copy, 65,535 copies in about 3 MB.
void BM_ObjectsSharingOneObjectInfo(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0),
                           [](std::size_t n) { return testsupport::ObjectsSharingOneObjectInfo(n, 580, 580); }));
}

// `count` modules of distinct names, one method each: each module's records are found by name.
void BM_ModulesOfDistinctNames(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0), [](std::size_t n) {
                 testsupport::LargeTargetShape shape{.forms = 0,
                                                     .modules = n,
                                                     .classes = 0,
                                                     .methodsPerObject = 1,
                                                     .declaresPerModule = 0,
                                                     .statementsPerMethod = 1};
                 return testsupport::BuildTarget(testsupport::MakeLargeTargetSpec(shape));
             }));
}

// 32,767 Declare entries that all lead to one library name of `length` letters.
void BM_DeclaresNamingOneLongName(benchmark::State& state) {
    RunWhole(state, Cached(state.range(0),
                           [](std::size_t n) { return testsupport::DeclaresNamingOneLongName(32767, n, true); }));
}

// `count` run-time imports, each named once: instructions that each name a run-time call, one per
// import.
void BM_RuntimeImportLookups(benchmark::State& state) {
    WindowModel window;
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    RunContext ctx(window, window.Options, files);
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) names.push_back("rtcCall" + std::to_string(i));
    ImportRecord& runtime = ctx.Model.Pe.Imports.emplace_back();
    runtime.DllName = "MSVBVM60.DLL";
    for (std::uint32_t i = 0; i < count; ++i) runtime.Functions.push_back({names[i], 0, 0, 0x1000 + 4 * i});
    for (auto _ : state) {
        IndexImportSlots(ctx.Pcode, ctx.Model.Pe);
        std::size_t named = 0;
        for (std::uint32_t i = 0; i < count; ++i) named += ImportSlotName(ctx.Pcode, 0x1000 + 4 * i).size();
        benchmark::DoNotOptimize(named);
    }
}

}  // namespace

BENCHMARK(BM_ObjectsSharingOneObjectInfo)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModulesOfDistinctNames)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeclaresNamingOneLongName)->Arg(255)->Arg(4000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuntimeImportLookups)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelfPointingImportBlock)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportsNamingOneLongName)
    ->Arg(125000)
    ->Arg(500000)
    ->Arg(2000000)
    ->Arg(8000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportsNamingOneLongName)
    ->Arg(125000)
    ->Arg(500000)
    ->Arg(2000000)
    ->Arg(8000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportsInDescendingOrder)->RangeMultiplier(10)->Range(2000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedListInDescendingOrder)->RangeMultiplier(10)->Range(2000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralsNamingOneLongString)->Arg(1000)->Arg(8000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralsNamingOneLongStringDefaultOptions)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(64000)
    ->Arg(256000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlappingProcedures)->Arg(10)->Arg(40)->Arg(160)->Arg(579)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
