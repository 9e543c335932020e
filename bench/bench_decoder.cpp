// The P-code decoder alone and the decoder with the describer frame, over a large synthetic
// P-code stream of every used opcode row in a fixed random order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/PcodeStream.h"
#include "pcode/InstructionDecoder.h"
#include "pcode/OpcodeTables.h"
#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/run/ProcedureEmitter.h"
#include "target/run/RunContext.h"

namespace {

using namespace redere6;

struct Stream {
    std::vector<std::uint8_t> bytes;
    std::int64_t instructions = 0;
    // Procedures of about 64 KiB that end on an instruction boundary: the offset of each end.
    std::vector<std::uint32_t> procedureEnds;
};

constexpr std::size_t kProcedureSize = 64u << 10;

// Instructions picked at random from the used rows.
Stream MakeStream(std::size_t size) {
    std::mt19937 random(6);
    Stream stream;
    stream.bytes.reserve(size + 64);
    while (stream.bytes.size() < size) {
        AppendRandomInstruction(random, stream.bytes);
        ++stream.instructions;
        const std::size_t begun = stream.procedureEnds.empty() ? 0 : stream.procedureEnds.back();
        if (stream.bytes.size() - begun >= kProcedureSize || stream.bytes.size() >= size)
            stream.procedureEnds.push_back(static_cast<std::uint32_t>(stream.bytes.size()));
    }
    return stream;
}

void BM_DecodeOnly(benchmark::State& state) {
    static const Stream stream = MakeStream(32u << 20);
    const std::span<const std::uint8_t> code(stream.bytes);
    DecodedInstruction instruction;
    for (auto _ : state) {
        for (std::size_t at = 0; at < code.size(); at += instruction.Length)
            DecodeInstruction(code.subspan(at), instruction);
        benchmark::DoNotOptimize(instruction.Opcode);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * stream.instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

class DiscardedFile final : public TextFile {
public:
    void WriteLine(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
    bool Close() override { return true; }
};

// Procedures of about 64 KiB walked with every instruction described: Object Details option 2, the
// datum lines of CompositeOption 4, and the list spilled into a report that keeps nothing.
void BM_DescribeWithFrame(benchmark::State& state) {
    static const Stream stream = MakeStream(4u << 20);
    WindowModel window;
    window.Options.ObjectDetailsOption = 2;
    window.Options.CompositeOption = 4;
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    RunContext ctx(window, window.Options, files);
    ctx.Image = TargetImage(stream.bytes);
    ctx.Target.Attach(&ctx.Image);
    ctx.Report = std::make_unique<DiscardedFile>();
    for (auto _ : state) {
        std::uint32_t start = 0;
        for (const std::uint32_t end : stream.procedureEnds) {
            RunProcedureWalk(ctx, start, end - start);
            window.CurrentSourceList().Lines.Clear();
            start = end;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * stream.instructions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DescribeWithFrame)->Unit(benchmark::kMillisecond);

// Procedures of one record instruction of variable length (FC 79) after another, each with
// `count` operand bytes, described at Object Details option 2 and the list emptied after each
// procedure: the rate in bytes per second stays the same from a small count to the largest when
// the opcode line grows in linear time.
void BM_DescribeVariableLength(benchmark::State& state) {
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < (4u << 20)) {
        bytes.insert(bytes.end(),
                     {0xFC, 0x79, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
        for (std::uint32_t k = 0; k < count; ++k) bytes.push_back(static_cast<std::uint8_t>(k));
    }
    WindowModel window;
    window.Options.ObjectDetailsOption = 2;
    MemoryFileStore files;
    RunContext ctx(window, window.Options, files);
    ctx.Image = TargetImage(bytes);
    ctx.Target.Attach(&ctx.Image);
    ctx.Report = std::make_unique<DiscardedFile>();
    const std::uint32_t instruction = count + 4;
    const std::uint32_t procedure = std::max<std::uint32_t>(instruction, (64u << 10) / instruction * instruction);
    for (auto _ : state)
        for (std::uint32_t start = 0; start + procedure <= bytes.size(); start += procedure) {
            RunProcedureWalk(ctx, start, procedure);
            window.ObjectDetails.Clear();
        }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size() / procedure * procedure));
}
BENCHMARK(BM_DescribeVariableLength)
    ->Arg(16)
    ->Arg(1024)
    ->Arg(16384)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
