#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

constexpr std::uint32_t kImageBase = 0x400000;
constexpr std::uint32_t kCodeStart = 4;  // the procedure stands behind four other bytes

struct Walked {
    std::vector<std::string> labels;
    std::uint64_t closingAddress;  // OpcodeAddress after the walk, from the code start
};

// Walks the bytes as one procedure (option 1: a label and an opcode line per instruction).
Walked Walk(std::vector<std::uint8_t> code, std::uint32_t length) {
    code.insert(code.begin(), kCodeStart, 0xEE);
    pcodetest::PcodeRun run(code, 1);
    run.ctx.Model.ImageBase = kImageBase;
    run.Walk(kCodeStart, length);
    Walked walked{{}, run.ctx.Pcode.OpcodeAddress - kImageBase - kCodeStart};
    for (std::size_t i = 0; i < run.Details().size(); i += 2) walked.labels.push_back(run.Details()[i]);
    return walked;
}

struct TailCase {
    const char* what;
    std::vector<std::uint8_t> code;
    std::vector<std::string> labels;
    std::uint64_t closingAddress;
};

TEST(PcodeWalk, AfterAnExitTheLastThreeBytesAreDescribedOnlyAsAnExit) {
    const std::vector<TailCase> cases{
        {"an exit as the last instruction", {0xF4, 0x05, 0x13}, {"L00000000: ", "L00000002: "}, 2},
        {"an exit in the last byte", {0x13, 0x14}, {"L00000000: ", "L00000001: "}, 2},
        {"a lead-byte exit in the last two bytes", {0x13, 0xFC, 0xCC}, {"L00000000: ", "L00000001: "}, 2},
        {"no exit in the last two bytes", {0x13, 0xF4, 0x05}, {"L00000000: "}, 1},
        {"FF 31 ends a walk only in order", {0x13, 0xFF, 0x31, 0x00}, {"L00000000: "}, 1},
        {"four bytes left are ordinary code",
         {0x13, 0xF4, 0x05, 0xF4, 0x06},
         {"L00000000: ", "L00000001: ", "L00000003: "},
         3},
        {"an exit cut off by the end", {0x13, 0xFD, 0x95, 0x04}, {"L00000000: ", "L00000001: "}, 2},
    };
    for (const TailCase& c : cases) {
        const Walked walked = Walk(c.code, static_cast<std::uint32_t>(c.code.size()));
        EXPECT_EQ(walked.labels, c.labels) << c.what;
        EXPECT_EQ(walked.closingAddress, c.closingAddress) << c.what;
    }
    // A lead byte that is the procedure's last byte makes no exit of the byte the file holds after it.
    const std::vector<TailCase> cutCases{
        {"a lead byte alone after an exit", {0x13, 0xFD, 0x95, 0x00}, {"L00000000: "}, 1},
        {"a lead byte alone after an exit, FC", {0x13, 0xFC, 0xCC}, {"L00000000: "}, 1},
    };
    for (const TailCase& c : cutCases) {
        const Walked walked = Walk(c.code, 2);
        EXPECT_EQ(walked.labels, c.labels) << c.what;
        EXPECT_EQ(walked.closingAddress, c.closingAddress) << c.what;
    }
}

TEST(PcodeWalk, AnInstructionCutOffEndsTheWalkAsInvalidCodeFlow) {
    // LitStr needs three bytes; the procedure has two left. The file holds more.
    pcodetest::PcodeRun run({0xF4, 0x05, 0x1B, 0x0A, 0x00, 0x14, 0x14}, 2);
    run.Walk(0, 4);
    const std::vector<std::string> expected{
        "L00000000: ",
        "    'F4, LitI2_Byte, 05",
        "    '" + std::string(OneByteOpcodes()[0xF4].Description),
        "    'Parameter 1 = 1 byte.",
        "    'Parameter 1 is 1-Byte Byte value.",
        "    'Byte value = 5.",
        "    'Byte value is pushed onto stack.",
        "    'Stack operations: Push x1.",
        "L00000002: ",
        "    '1B, LitStr, 0A",
        "'==>INVALID CODE FLOW<==",
        "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==",
        "'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==",
        "'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==",
    };
    EXPECT_EQ(run.Details(), expected);
    EXPECT_EQ(run.ctx.ErrorStatus, 0);
    EXPECT_FALSE(run.ctx.Pcode.CurrentOpcode.Whole);
}

TEST(PcodeWalk, ALeadByteEndingTheProcedureIsCutOffWithoutAnOpcode) {
    for (const std::uint8_t lead : std::initializer_list<std::uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(lead));
        // The file holds a byte after the lead; the procedure does not.
        pcodetest::PcodeRun run({0xF4, 0x05, lead, 0x6D, 0x00}, 1, 4);
        run.Walk(0, 3);
        char leadLine[8];
        std::snprintf(leadLine, sizeof leadLine, "    '%02X", lead);
        EXPECT_EQ(run.Details(),
                  (std::vector<std::string>{"L00000000: ", "    'F4, LitI2_Byte, 05", "L00000002: ", leadLine}));
        EXPECT_EQ(run.SourceLines().back(),
                  "    L00000002:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.");
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Row, nullptr);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Length, 1u);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 3u) << "the cut-off instruction is the lead byte alone";
        EXPECT_EQ(run.ctx.Pcode.PreviousOpcode, 0xF4) << "no opcode was read after the lead";
    }
}

const std::vector<std::string> kInvalidCodeFlowLines{
    "'==>INVALID CODE FLOW<==",
    "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==",
    "'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==",
    "'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==",
};
const std::string kCutOffDatum = "'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.";

// A list that counts more bytes than its procedure holds is cut off like any other instruction:
// INVALID CODE FLOW, only the procedure's own bytes in its opcode line, and the walk ends there,
// although the file holds every counted byte and more code behind them.
TEST(PcodeWalk, AListCountingPastItsProcedureIsCutOff) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> code;
        std::uint32_t length;
        std::string opcodeLine;
    };
    const std::vector<Case> cases{
        {"FE B2 counting 8 bytes, 2 of them inside",
         {0xFE, 0xB2, 0x08, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00, 0x14, 0x14},
         6,
         "    'FE B2, FFreeVar, 10, 00"},
        {"FE 96 whose count word is the procedure's last two bytes",
         {0xFE, 0x96, 0x02, 0x00, 0x01, 0x00, 0x14},
         4,
         "    'FE 96, OnGoto"},
        {"FE B3 counting one byte more than the procedure holds",
         {0xFE, 0xB3, 0x04, 0x00, 0x10, 0x00, 0x20, 0x00, 0x14},
         7,
         "    'FE B3, FFreeStr, 10, 00, 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pcodetest::PcodeRun run(c.code, 2, 4);
        run.Walk(0, c.length);
        std::vector<std::string> expected{"L00000000: ", c.opcodeLine};
        expected.insert(expected.end(), kInvalidCodeFlowLines.begin(), kInvalidCodeFlowLines.end());
        EXPECT_EQ(run.Details(), expected) << "nothing after the cut-off list is described";
        EXPECT_EQ(run.SourceLines(), std::vector<std::string>{"    L00000000:      " + kCutOffDatum});
        EXPECT_FALSE(run.ctx.Pcode.CurrentOpcode.Whole);
        EXPECT_FALSE(run.ctx.Pcode.ProcedureEndSeen);
        EXPECT_EQ(run.ctx.ErrorStatus, 0);
    }
}

// An exit whose operands run past the procedure's end cannot be described, yet it still ends the
// procedure: the flags say so, and a value exit still makes the procedure a Function.
TEST(PcodeWalk, AnExitRunningPastItsProcedureStillEndsIt) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> code;  // behind LitI2_Byte 05; the procedure ends one byte early
        bool exit;
        bool function;
    };
    const std::vector<Case> cases{
        {"FD 95", {0xFD, 0x95, 0x04, 0x00}, true, true},
        {"FD 96", {0xFD, 0x96, 0x04, 0x00}, true, false},
        {"FE 9E", {0xFE, 0x9E, 0x04, 0x00, 0x08, 0x00}, true, true},
        {"FF 2F", {0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00}, true, true},
        {"FF 30", {0xFF, 0x30, 0x08, 0x00, 0x04, 0x00, 0x02, 0x00}, true, true},
        {"FD 94 is no exit", {0xFD, 0x94, 0x10, 0x00, 0x05, 0x40}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> code{0xF4, 0x05};
        code.insert(code.end(), c.code.begin(), c.code.end());
        pcodetest::PcodeRun run(code, 2, 4);
        run.Walk(0, static_cast<std::uint32_t>(code.size() - 1));
        EXPECT_EQ(run.ctx.Pcode.ProcedureEndSeen, c.exit);
        EXPECT_EQ(run.ctx.Pcode.ProcedureIsFunction, c.function);
        EXPECT_FALSE(run.ctx.Pcode.CurrentOpcode.Whole);
        EXPECT_EQ(run.SourceLines().back(), "    L00000002:      " + kCutOffDatum);
        EXPECT_EQ(std::vector<std::string>(run.Details().end() - 4, run.Details().end()), kInvalidCodeFlowLines);
    }
}

TEST(PcodeWalk, NeitherAHugeCountWordNorTheFileEndLeadsPastTheData) {
    std::vector<std::uint8_t> huge{0x14, 0x32, 0xFF, 0xFF, 0x01, 0x02};
    EXPECT_EQ(Walk(huge, 6).labels, (std::vector<std::string>{"L00000000: ", "L00000001: "}));
    // The procedure claims more bytes than the file has: the walk stops at the file's end.
    EXPECT_EQ(Walk({0xF4, 0x05, 0xF5, 0x01}, 60000).labels, (std::vector<std::string>{"L00000000: ", "L00000002: "}));
}

TEST(PcodeWalk, ExitsTellTheCallerHowToCloseTheProcedure) {
    pcodetest::PcodeRun run({0xFD, 0x95, 0x02, 0x00, 0xF4, 0x01, 0xF4, 0x02, 0x14}, 0);
    run.Walk(0, 9);
    EXPECT_TRUE(run.ctx.Pcode.ProcedureIsFunction) << "the walk never clears it";
    EXPECT_TRUE(run.ctx.Pcode.ProcedureEndSeen);
    EXPECT_EQ(run.window.Progress.ProcedureProgressFraction, 0);
}

TEST(PcodeWalk, PreviousOpcodeKeepsTheOpcodeByteAcrossProcedures) {
    pcodetest::PcodeRun run({0xFD, 0xF7, 0x01, 0x00, 0xF7, 0x02, 0x00, 0x14}, 0);
    EXPECT_EQ(run.ctx.Pcode.PreviousOpcode, -1) << "nothing described yet";
    run.Walk(0, 4);
    EXPECT_EQ(run.ctx.Pcode.PreviousOpcode, 0xF7) << "the byte after the lead";
    run.Walk(4, 3);
    EXPECT_EQ(run.ctx.Pcode.PreviousOpcode, 0xF7);
    ResetOpcodeState(run.ctx.Pcode);
    EXPECT_EQ(run.ctx.Pcode.PreviousOpcode, 0xF7) << "a new procedure sees the last opcode of the one before";
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 0u);
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Mnemonic(), "");
}

// Two sinks and the run's side of a walk, writing down what the walk hands and asks them, in order.
struct WalkRecord final : WalkControl {
    struct Sink final : DescriptionSink {
        Sink(WalkRecord& owner, std::string sinkName) : record(owner), name(std::move(sinkName)) {}
        void Take(const Description& d) override {
            record.events.push_back(name + " " + d.Label + (d.Failed ? "failed" : ""));
        }
        WalkRecord& record;
        std::string name;
    };

    void Progress(double fraction) override { events.push_back("progress " + std::to_string(fraction)); }
    bool Yield() override {
        events.push_back("yield");
        return --yieldsLeft > 0;
    }

    std::vector<std::string> Walk(const std::vector<std::uint8_t>& bytes, std::uint32_t length) {
        pcodetest::PcodeRun run(bytes, 0);
        PcodeContext pcode = run.Pcode();
        Sink first(*this, "details"), second(*this, "source");
        const std::array<DescriptionSink*, 2> sinks{&first, &second};
        Description formed;
        WalkProcedureCode(pcode, FileOffset(0), length, sinks, *this, formed);
        return events;
    }

    std::vector<std::string> events;
    int yieldsLeft = 100;
};

TEST(PcodeWalk, EachDescriptionGoesToEverySinkInTurnBetweenProgressAndYield) {
    // LitI2_Byte, then a LitStr cut off by the procedure's end.
    EXPECT_EQ(WalkRecord().Walk({0xF4, 0x05, 0x1B, 0x0A, 0x00}, 4),
              (std::vector<std::string>{"progress 0.000000", "details L00000000: ", "source L00000000: ", "yield",
                                        "progress 0.500000", "details L00000002: failed", "source L00000002: failed",
                                        "progress 0.000000"}));
    // After an exit, the last bytes are one more exit, without a yield.
    EXPECT_EQ(WalkRecord().Walk({0x13, 0x14}, 2),
              (std::vector<std::string>{"progress 0.000000", "details L00000000: ", "source L00000000: ", "yield",
                                        "progress 0.500000",
                                        "details L00000001: ", "source L00000001: ", "progress 0.000000"}));
}

// Every text and mark of each description a walk hands on.
struct FullRecord final : DescriptionSink, WalkControl {
    void Take(const Description& d) override {
        std::string text = d.Label + "|" + d.HeadLine + "|" + d.Datum + "|" + (d.Failed ? "failed" : "") +
                           (d.SetApart ? "apart" : "") + "|" + std::to_string(static_cast<int>(d.Exit)) + "|" +
                           std::to_string(d.Script.LeadBytes) + std::string(d.Script.Name) +
                           std::to_string(d.Script.ListLength);
        for (const std::string& line : d.Lines) text += "|" + line;
        texts.push_back(text);
    }
    void Progress(double) override {}
    bool Yield() override { return true; }

    std::vector<std::string> texts;
};

TEST(PcodeWalk, ADescriptionFormedAgainHoldsNothingOfTheInstructionBefore) {
    // Each procedure is walked after another one in the same description, and alone in a new one:
    // a failed LitStr (every line and a datum), a lead-byte exit, a one-byte exit, an opcode list.
    const std::vector<std::uint8_t> bytes{0x1B, 0x0A, 0x00, 0xFC, 0xC8, 0x14, 0xFE, 0x9E, 0x02, 0x00, 0x00, 0x00};
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> procedures{{0, 2}, {3, 2}, {5, 1}, {6, 6}, {0, 2}};
    pcodetest::PcodeRun run(bytes, 0);
    Description formed;
    for (const auto& [start, length] : procedures) {
        FullRecord reused, fresh;
        const std::array<DescriptionSink*, 1> toReused{&reused}, toFresh{&fresh};
        PcodeContext pcode = run.Pcode();
        WalkProcedureCode(pcode, FileOffset(start), length, toReused, reused, formed);
        Description own;
        WalkProcedureCode(pcode, FileOffset(start), length, toFresh, fresh, own);
        ASSERT_FALSE(fresh.texts.empty());
        EXPECT_EQ(reused.texts, fresh.texts) << start;
    }
}

// What a walk leaves behind and asks of the run: its control calls in order, the flags and the
// decoding state it hands on, and the instructions it described.
struct WalkOutcome {
    std::vector<std::string> control;
    bool function = false;
    bool endSeen = false;
    std::uint64_t closingAddress = 0;
    int previousOpcode = -1;
    std::uint64_t nextOffset = 0;
    std::uint64_t described = 0;
    bool operator==(const WalkOutcome&) const = default;
};

struct ControlRecord final : WalkControl {
    void Progress(double fraction) override { calls.push_back("progress " + std::to_string(fraction)); }
    bool Yield() override {
        calls.push_back("yield");
        return --yieldsLeft > 0;
    }
    std::vector<std::string> calls;
    int yieldsLeft = 100;
};

struct IgnoringSink final : DescriptionSink {
    void Take(const Description&) override {}
};

WalkOutcome WalkWith(const std::vector<std::uint8_t>& bytes, std::uint32_t length, bool withSink, int yields) {
    pcodetest::PcodeRun run(bytes, 0);
    PcodeContext pcode = run.Pcode();
    ControlRecord control;
    control.yieldsLeft = yields;
    IgnoringSink sink;
    const std::array<DescriptionSink*, 1> sinks{&sink};
    Description formed;
    WalkProcedureCode(pcode, FileOffset(0), length, withSink ? DescriptionSinks(sinks) : DescriptionSinks(), control,
                      formed);
    const PcodeState& state = run.ctx.Pcode;
    return {control.calls,        state.ProcedureIsFunction,  state.ProcedureEndSeen,     state.OpcodeAddress,
            state.PreviousOpcode, state.CurrentOpcode.Offset, state.InstructionsDescribed};
}

TEST(PcodeWalk, AWalkWithoutSinksDescribesOnlyItsExitsAndEndsAsAWalkThatShowsEverything) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> code;
        std::uint64_t exitsDescribed;
        bool function;
        int yields = 100;
    };
    const std::vector<Case> cases{
        {"a value exit after ordinary code", {0xF4, 0x05, 0xFC, 0xCE}, 1, true},
        {"an exit, then filler that reads as a value exit", {0xF4, 0x05, 0x14, 0x16}, 2, false},
        {"a string read outside the file fails, and the walk goes on", {0x1B, 0x0A, 0x00, 0x16}, 1, true},
        {"a value exit cut off by the procedure's end still counts", {0xF4, 0x05, 0xFD, 0x95, 0x04}, 1, true},
        {"an ordinary instruction cut off ends the walk", {0xF4, 0x05, 0x1B, 0x0A}, 0, false},
        {"a lead byte alone at the end", {0xF4, 0x05, 0xFC}, 0, false},
        {"FF 31 in order ends nothing once code follows",
         {0xFF, 0x31, 0x00, 0x00, 0xF4, 0x05, 0xF4, 0x05, 0x14},
         2,
         false},
        {"an opcode list is passed whole", {0xFE, 0xB2, 0x04, 0x00, 0x78, 0xFF, 0x74, 0xFF, 0x17}, 1, true},
        {"a stop after the first instruction", {0xF4, 0x05, 0x16, 0x14}, 0, false, 1},
    };
    for (const Case& c : cases) {
        const auto length = static_cast<std::uint32_t>(c.code.size());
        const WalkOutcome shown = WalkWith(c.code, length, true, c.yields);
        const WalkOutcome unshown = WalkWith(c.code, length, false, c.yields);
        EXPECT_EQ(unshown.function, c.function) << c.what;
        EXPECT_EQ(unshown.described, c.exitsDescribed) << c.what;
        WalkOutcome expected = shown;
        expected.described = c.exitsDescribed;
        EXPECT_EQ(unshown, expected) << c.what;
    }
}

TEST(PcodeWalk, AControlThatSaysStopEndsTheWalkAtOnce) {
    WalkRecord record;
    record.yieldsLeft = 1;
    EXPECT_EQ(record.Walk({0xF4, 0x05, 0xF4, 0x06}, 4),
              (std::vector<std::string>{"progress 0.000000", "details L00000000: ", "source L00000000: ", "yield"}))
        << "no progress reset: the run stops";
}

TEST(PcodeWalk, AnAbortEndsTheWalkAfterTheCurrentInstruction) {
    pcodetest::PcodeRun run({0x14, 0xF4, 0x01, 0x14}, 1);
    const std::atomic<bool> abort{true};
    run.ctx.AbortRequested = &abort;
    run.Walk(0, 4);
    EXPECT_EQ(run.ctx.ErrorStatus, 492);
    EXPECT_EQ(run.Details().size(), 2u);
}

}  // namespace

namespace {

// A failed description used to clear the run status, so a failure already pending (a report that
// could not be written) let the walk go on as if the run were sound.
TEST(PcodeWalk, AFailedDescriptionLeavesAPendingRunStatus) {
    pcodetest::PcodeRun run({0xF4, 0x05, 0x1B, 0x0A}, 1);
    run.ctx.ErrorStatus = 290;
    run.Walk(2, 2);  // a LitStr cut off by the procedure's end
    EXPECT_EQ(run.ctx.ErrorStatus, 290);
}

}  // namespace
