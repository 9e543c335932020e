// What a run writes and holds stays within what its target justifies: every file together at most
// 512 bytes per byte of target plus 64 MiB, the lines and entries held at most 32 per byte plus
// 128 MiB. Where a bound cuts, one line says so and nothing more is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "target/output/BudgetedFileStore.h"
#include "target/output/OutputBudget.h"
#include "target/output/OutputList.h"
#include "tests/ExtractionRun.h"
#include "tests/RebuiltStructure.h"
#include "tests/TextLines.h"
#include "tests/UnclaimedMemoryFolder.h"
#include "tests/support/HostileTargets.h"

using namespace redere6;

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

std::uint64_t HeldBytes(const std::vector<std::string>& lines) {
    std::uint64_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    return bytes;
}

// The bytes of the lines a window holds: the lists a run fills.
std::uint64_t HeldLines(const WindowModel& window) {
    std::uint64_t bytes = HeldBytes(window.ObjectDetails.Lines()) + HeldBytes(window.ImageNames.Lines());
    for (const SourceList& file : window.CompositeFiles) bytes += HeldBytes(file.Lines.Lines());
    return bytes;
}

std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// 3,000 LitStr instructions (9 kB of P-code in a 61 kB file) all name one string of 16,384
// characters. With every output on, each instruction showed the string in the report, the module's
// file and the script: before, the run wrote 152 MB, where 99 MB are its bound (a 156 kB target of
// the same with a string of 65,535 characters, of which a name reads 32,768, wrote 299 MB). In
// procedures of 500 instructions, the cut falls before a procedure's heading, which its end
// rewrites as a Sub or Function: a heading left out stays out with its end, a heading let in gets
// its final text and its end whatever the cut, and the module says where it was cut.
TEST(OutputBudget, LiteralsNamingOneLongStringStayWithinTheBoundsAndSaySoOnce) {
    for (const std::size_t perProcedure : {std::size_t{3000}, std::size_t{500}}) {
        SCOPED_TRACE(perProcedure);
        const testsupport::BuiltTarget target = testsupport::LiteralsNamingOneLongString(3000, 16384, perProcedure);
        const std::uint64_t length = target.bytes.size();
        Session* running = nullptr;
        std::uint64_t peakHeld = 0;
        testrun::HookedObserver observer;
        // Sampled: a yield comes after every instruction.
        observer.OnEachYield = [&] {
            if (observer.Yields % 16 == 0) peakHeld = std::max(peakHeld, HeldLines(running->Window()));
        };
        const testrun::ExtractionResult run = testrun::Extract(
            target.bytes, "target.exe",
            [&](Session& session, MemoryFileStore&) {
                running = &session;
                session.Window().Options = {.ObjectDetailsOption = 3,
                                            .CompositeOption = 4,
                                            .IDCOption = 2,
                                            .ShowOffsets = true,
                                            .Verbose = true};
            },
            &observer);
        ASSERT_EQ(run.Status, 0);
        EXPECT_EQ(observer.DoneShown, 1);

        std::uint64_t written = 0;
        for (const auto& [name, bytes] : run.Files) {
            written += bytes.size();
            // Lines are left out whole.
            if (name.ends_with(".txt") || name.ends_with(".bas") || name.ends_with(".idc")) {
                EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
            }
        }
        EXPECT_LE(written, 512 * length + 64 * kMiB);
        EXPECT_LE(peakHeld, 32 * length + 128 * kMiB);

        const std::vector<std::string> report = TextLines(run.Files.at("target.txt"));
        EXPECT_EQ(CountOf(report, OutputBudget::kWriteNotice), 1u);
        EXPECT_EQ(CountOf(report, OutputBudget::kHoldNotice), 0u);
        // The script still closes its main function, and says where it was cut.
        const std::string& script = run.Files.at("target.idc");
        EXPECT_TRUE(script.ends_with("}\r\n"));
        EXPECT_EQ(CountOf(TextLines(script), "    // " + std::string(OutputBudget::kWriteNotice)), 1u);
        for (const auto& [name, bytes] : run.Files) {
            if (!name.ends_with(".bas") && !name.ends_with(".cls") && !name.ends_with(".frm")) continue;
            EXPECT_EQ(teststructure::StructureBreaches(name, bytes), std::vector<std::string>{});
        }
        const std::vector<std::string> module = TextLines(run.Files.at("modLiterals.bas"));
        EXPECT_EQ(CountOf(module, "' " + std::string(OutputBudget::kWriteNotice)), 1u);
        EXPECT_EQ(module.front(), "Attribute VB_Name = \"modLiterals\"");
    }
}

TEST(OutputBudget, CutsOnceForGoodUntilTheContentEnds) {
    struct Case {
        const char* name;
        std::uint64_t held;  // one Hold of this many bytes
        const char* notice;  // nullptr: admitted
    };
    // A target of 1 MiB: 576 MiB may be written, 160 MiB held; a held byte counts 4 written.
    const Case cases[] = {
        {"within both bounds", 100 * kMiB, nullptr},
        {"past the hold bound", 161 * kMiB, OutputBudget::kHoldNotice},
        {"held within, but written past the write bound", 150 * kMiB, OutputBudget::kWriteNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputBudget budget;
        OutputList details;
        budget.NoticeTo(&details);
        budget.Start(kMiB);
        EXPECT_EQ(budget.Hold(c.held), c.notice == nullptr);
        if (c.notice) {
            EXPECT_FALSE(budget.Hold(1)) << "nothing after the cut";
            EXPECT_FALSE(budget.MayWrite(1));
            EXPECT_EQ(details.Lines(), std::vector<std::string>{c.notice});
            budget.EndContent();
            EXPECT_TRUE(budget.Hold(1)) << "the closing lines";
            EXPECT_EQ(details.Count(), 1u);
        }
    }
    OutputBudget budget;
    OutputList details;
    budget.NoticeTo(&details);
    budget.Start(kMiB);
    ASSERT_TRUE(budget.Hold(140 * kMiB));
    EXPECT_FALSE(budget.MayWrite(20 * kMiB)) << "4 x 140 MiB held and 20 MiB pass 576 MiB";
    EXPECT_EQ(details.Lines(), std::vector<std::string>{OutputBudget::kWriteNotice});
}

// The budget counts what each metered list holds, as lines come and go: a count that drifts would
// cut a long run that holds little, or let a list hold without bound.
TEST(OutputBudget, MeteredListsCountWhatTheyHold) {
    OutputBudget budget;
    const std::uint64_t line = OutputList::HeldBytes(10);
    {
        OutputList list;
        list.Add("kept");
        list.Meter(&budget);
        EXPECT_EQ(budget.Held(), OutputList::HeldBytes(4)) << "the lines there before";
        list.Clear();
        list.Add(std::string(10, 'a'));
        list.AddCopy(std::string(10, 'b'));
        list.Insert(0, std::string(10, 'c'));
        list.Insert(1, std::vector<std::string>(2, std::string(10, 'd')));
        EXPECT_EQ(budget.Held(), 5 * line);
        list.Set(0, std::string(20, 'e'));
        EXPECT_EQ(budget.Held(), 4 * line + OutputList::HeldBytes(20));

        OutputList copy = list;
        copy.Add("unmetered");
        EXPECT_EQ(budget.Held(), 4 * line + OutputList::HeldBytes(20)) << "a copy is not metered";

        std::vector<OutputList> lists;
        lists.push_back(std::move(list));
        lists.emplace_back();
        lists.reserve(100);  // moves the metered list
        lists.front().Add(std::string(10, 'f'));
        EXPECT_EQ(budget.Held(), 5 * line + OutputList::HeldBytes(20));
        lists.front().Recycle();
        EXPECT_EQ(budget.Held(), 0u);
        lists.front().Add(std::string(10, 'g'));
        lists.front() = copy;
        EXPECT_EQ(budget.Held(), 4 * line + OutputList::HeldBytes(20) + OutputList::HeldBytes(9))
            << "an assigned list keeps its meter";
    }
    EXPECT_EQ(budget.Held(), 0u) << "a list let go releases its lines";
}

// A file's line or bytes that would pass the write bound are left out whole; what still fits after
// them goes in, so that the script's closing brace does.
TEST(OutputBudget, FilesStopAtTheWriteBoundByWholeLines) {
    MemoryFileStore memory;
    OutputBudget budget;
    BudgetedFileStore files(memory, budget);
    testsupport::UnclaimedMemoryFolder out("/out/");
    ASSERT_TRUE(budget.Store(64 * kMiB - 16));
    auto file = files.Open({out, "a.txt"}, WriteAt::Create);
    ASSERT_TRUE(file);
    file->WriteLine("a\r\nb");                    // 12 bytes as stored
    file->WriteLine("too long");                  // 10 bytes, 4 left
    file->WriteLine(std::string_view("\0c", 2));  // the NUL is dropped: 3 bytes
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(out.Files().at("a.txt"), "a<CR><LF>b\r\nc\r\n");
    EXPECT_TRUE(budget.Cut());

    const std::vector<std::uint8_t> two{1, 2};
    EXPECT_TRUE(files.WriteBytes({out, "b.bin"}, two)) << "left out, as if written";
    EXPECT_EQ(out.Files().count("b.bin"), 0u);
    EXPECT_TRUE(files.WriteBytes({out, "c.bin"}, std::span(two).first(1)));
    EXPECT_EQ(out.Files().at("c.bin"), std::string(1, '\1'));
    EXPECT_EQ(budget.Written(), 64 * kMiB);
}

// A file of pieces counts as the sum of its pieces: each fits what is left, together they do not,
// and the file is left out whole; pieces that fit together are written whole.
TEST(OutputBudget, AFileOfPiecesIsWrittenOrLeftOutWhole) {
    MemoryFileStore memory;
    OutputBudget budget;
    BudgetedFileStore files(memory, budget);
    testsupport::UnclaimedMemoryFolder out("/out/");
    ASSERT_TRUE(budget.Store(64 * kMiB - 5));
    const std::vector<std::uint8_t> three{1, 2, 3};
    const std::span<const std::uint8_t> six[] = {three, three};
    EXPECT_TRUE(files.WritePieces({out, "six.frx"}, six)) << "left out, as if written";
    EXPECT_EQ(out.Files().count("six.frx"), 0u);
    const std::span<const std::uint8_t> five[] = {three, std::span(three).first(2)};
    EXPECT_TRUE(files.WritePieces({out, "five.frx"}, five));
    EXPECT_EQ(out.Files().at("five.frx"), std::string("\1\2\3\1\2", 5));
    EXPECT_EQ(budget.Written(), 64 * kMiB);
}

}  // namespace

namespace {

// A list written to a file of the run, its lines asked of the budget one by one: where the write
// bound cuts in the middle of the lines, the lines that still fit are written and the others are
// not, and the budget's notice, added to the very list being written, is not.
TEST(OutputBudget, LinesWrittenTogetherAreEachAdmittedAsAlone) {
    OutputBudget budget;
    budget.Start(0);
    ASSERT_TRUE(budget.Store(budget.WriteLimit() - 100));
    MemoryFileStore memory;
    BudgetedFileStore files(memory, budget);
    testsupport::UnclaimedMemoryFolder folder;
    OutputList list;
    budget.NoticeTo(&list);
    // With their line ends: 32 and 32 fit, 52 does not, 12 and 12 fit, 62 does not, 7 fits.
    const std::vector<std::string> lines{std::string(30, 'a'), std::string(30, 'b'), std::string(50, 'c'),
                                         std::string(10, 'd'), std::string(10, 'e'), std::string(60, 'f'),
                                         std::string(5, 'g')};
    for (const std::string& line : lines) list.AddCopy(line);
    auto file = files.Open({folder, "report.txt"}, WriteAt::Create);
    ASSERT_TRUE(file);
    list.WriteTo(*file);
    ASSERT_TRUE(file->Close());
    std::string expected;
    for (const std::size_t at : {0u, 1u, 3u, 4u, 6u}) expected += lines[at] + "\r\n";
    EXPECT_EQ(folder.Files().at("report.txt"), expected);
    EXPECT_TRUE(budget.Cut());
    EXPECT_EQ(list.Lines().back(), OutputBudget::kWriteNotice);
    EXPECT_EQ(list.Count(), lines.size() + 1);
}

}  // namespace

namespace {

// Structure is paid before content: once the budget has cut, a line opened before the cut still
// gets its end and its final heading, a project file kept whole takes every line, and content is
// left out; the list says it was cut short.
TEST(OutputBudget, StructureLinesComeWhateverTheCut) {
    OutputBudget budget;
    OutputList details;
    budget.NoticeTo(&details);
    budget.Start(0, {0, 64 * 1024, 0, 1 << 20, 0});
    OutputList source;
    source.Meter(&budget);
    OutputList project;
    project.Meter(&budget);
    project.KeepWhole();
    ASSERT_TRUE(source.AddOpening("Proc Proc_h1( )", 64));
    EXPECT_GT(budget.Reserved(), 0u) << "the end is paid with the heading";
    EXPECT_FALSE(source.Add(std::string(64 * 1024, 'x'))) << "content past the bound";
    EXPECT_TRUE(budget.Cut());
    EXPECT_FALSE(source.Add("more"));
    EXPECT_FALSE(source.AddBlock({"BeginProperty Font", "EndProperty"}));
    source.SetStructure(0, "Public Function Proc_h1( )");
    source.AddStructure("End Function");
    project.Add("Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation");
    EXPECT_EQ(source.Lines(), (std::vector<std::string>{"Public Function Proc_h1( )", "End Function"}));
    EXPECT_EQ(project.Count(), 1u);
    EXPECT_TRUE(source.Shortened());
    EXPECT_FALSE(project.Shortened());
    EXPECT_EQ(std::string(budget.CutNotice()), OutputBudget::kWriteNotice);
}

}  // namespace
