/*
 * Tests for three output helpers, each checked against an independent rebuild of the expected
 * result. SortedOutputList orders lines ignoring case, keeps ties in the order they were added,
 * and keeps lines added unsorted at the end. OutputList holds added lines in a chunked waiting
 * buffer, meters them against an OutputBudget and writes them to a file store. SafeFileNames turns
 * object names into unique, cleaned and cut file names, matching names without regard to case and
 * giving the same names to an object in project lines and in source lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/output/OutputBudget.h"
#include "target/output/OutputList.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

// Ties keep insertion order: "kernel32.dll" precedes "KERNEL32.DLL" because it was added first,
// and "c", added after the unsorted line, still sorts ahead of it.
TEST(SortedOutputList, SortsWithoutCaseAndKeepsTiesInOrder) {
    SortedOutputList list;
    for (const char* line : {"b", "B", "a", "MSVBVM60.DLL", "kernel32.dll", "KERNEL32.DLL"}) list.Add(line);
    list.AddUnsorted("--End of module list--");
    list.Add("c");
    const std::vector<std::string> expected{
        "a", "b", "B", "c", "kernel32.dll", "KERNEL32.DLL", "MSVBVM60.DLL", "--End of module list--"};
    EXPECT_EQ(list.Lines(), expected);
}

TEST(SortedOutputList, LinesAddedBetweenReadsAreSortedInWhereEachReaderLooks) {
    SortedOutputList list;
    list.Add("e");
    list.Add("d");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"d", "e"}));
    // The generation is captured after a read; it must change once later lines sort in ahead of
    // lines a reader already saw ("a", "C" and "c" all sort before "d").
    const std::size_t shown = list.Generation();
    for (const char* line : {"C", "c", "a"}) list.Add(line);
    list.AddUnsorted("--End--");
    list.Add("D");
    list.SelectLast();
    EXPECT_EQ(list.Count(), 7u);
    // Seven lines, so SelectLast gives index 6, which is the unsorted "--End--" line.
    EXPECT_EQ(list.Selected(), 6);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "C", "c", "d", "D", "e", "--End--"}));
    EXPECT_NE(list.Generation(), shown) << "lines were sorted in before shown ones";
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    // Clear also drops the selection back to -1.
    EXPECT_EQ(list.Selected(), -1);
}

// Descending order, every name in three letter cases: the order a stable sort gives.
TEST(SortedOutputList, ManyLinesInDescendingOrderComeOutAsAStableSortOfThem) {
    std::vector<std::string> lines;
    // Because of i % 1000, each name comes three times over the loop and three spellings each
    // time, giving 9,000 lines with many case-insensitive ties.
    for (int i = 2999; i >= 0; --i) {
        const std::string name = "Export" + std::to_string(i % 1000);
        for (const std::string& variant : {AsciiUpper(name), name, AsciiLower(name)}) lines.push_back(variant);
    }
    SortedOutputList list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list.Add(lines[i]);
        // The periodic reads force sorting in stages, so later lines must merge into an already
        // sorted run without reordering the ties.
        if (i % 700 == 0) list.Lines();  // a reader now and then, as the window is
    }
    // std::stable_sort with the same comparer is the reference order.
    std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
    EXPECT_EQ(list.Lines(), lines);
}

TEST(OutputList, ABlockGoesInBeforeTheIndexInItsOrderAsOneChange) {
    OutputList list;
    for (const char* line : {"Type=Exe", "Startup=\"Sub Main\""}) list.Add(line);
    const std::size_t generation = list.Generation();
    // A block is inserted before the index in its given order. Index 9 is past the end of the four
    // lines, so "Last" lands at the end.
    list.Insert(1, std::vector<std::string>{"Module=b; b.bas", "Module=a; a.bas"});
    list.Insert(9, std::vector<std::string>{"Last"});
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Type=Exe", "Module=b; b.bas", "Module=a; a.bas",
                                                      "Startup=\"Sub Main\"", "Last"}));
    // Two Insert calls raise the generation by exactly 2: one per call, not one per line.
    EXPECT_EQ(list.Generation(), generation + 2);
}

// Added lines wait in one buffer until the list is read or changed otherwise: every reader and
// every change sees them in their places, before and after the list was last read.
TEST(OutputList, WaitingLinesAreInPlaceForEveryReaderAndChange) {
    OutputList list;
    list.Add("one");
    list.AddCopy("two");
    EXPECT_EQ(list.Count(), 2u);
    list.SelectLast();
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list[1], "two");
    list.AddCopy("three");
    list.AddUnmetered("four");
    std::vector<std::string> walked;
    list.ForEachLine([&](std::string_view line) { walked.emplace_back(line); });
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "two", "three", "four"}));

    list.AddCopy("five");
    // Index 4 is "five" at this point; Insert(0) then shifts it to index 5.
    list.Set(4, "FIVE");
    list.AddCopy("six");
    list.Insert(0, "zero");
    const std::vector<std::string> all{"zero", "one", "two", "three", "four", "FIVE", "six"};
    list.AddCopy("seven");
    // The copy and the moved-from list must both carry the lines still waiting in the buffer.
    OutputList copy(list);
    std::vector<std::string> expected = all;
    expected.emplace_back("seven");
    EXPECT_EQ(copy.Lines(), expected);
    list.AddCopy("eight");
    OutputList moved(std::move(list));
    expected.emplace_back("eight");
    EXPECT_EQ(moved.Lines(), expected);
}

// Waiting lines are stored in chunks: lines on either side of a chunk's end, a line longer than a
// chunk, and lines replaced where they wait read back in order, are written marked clean only
// when they are, and are counted by the budget as they stand.
TEST(OutputList, WaitingLinesAcrossChunksReadBackReplacedAndCounted) {
    OutputBudget budget;
    // One MiB is far more than the lines added, so the budget never limits the test.
    budget.Start(1u << 20);
    OutputList list;
    list.Meter(&budget);
    std::vector<std::string> expected;
    auto add = [&](std::string line) {
        list.AddCopy(line);
        expected.push_back(std::move(line));
    };
    // 40-byte lines: a 64 KiB chunk ends after 1,638 of them.
    for (int i = 0; i < 4000; ++i) add(std::string(39, static_cast<char>('a' + i % 26)) + "|");
    // At 100,000 bytes this line is longer than a whole 64 KiB chunk.
    add(std::string(100'000, 'L'));
    add("after the long line");
    add("a CR\r in a later chunk");
    for (int i = 0; i < 2000; ++i) add("tail " + std::to_string(i));

    // The indexes 1637 to 1639 straddle the first chunk's end, 4000 is the long line, 4001 is the
    // line after it, and the last index is the final tail line.
    for (const std::size_t at : {std::size_t{0}, std::size_t{1637}, std::size_t{1638}, std::size_t{1639},
                                 std::size_t{4000}, std::size_t{4001}, expected.size() - 1}) {
        // The replacement at 1638 is 70,000 bytes, itself longer than a chunk.
        std::string line = "replaced " + std::to_string(at) + (at == 1638 ? std::string(70'000, 'R') : "");
        list.Set(at, line);
        expected[at] = std::move(line);
    }
    list.Set(1638, "replaced twice");
    expected[1638] = "replaced twice";
    // Setting at size(), one past the end, must change nothing: expected is left as it is.
    list.Set(expected.size(), "past the end");

    std::uint64_t held = 0;
    // The budget must equal the HeldBytes of the lines as they stand now, with the sizes of
    // replaced text no longer counted.
    for (const std::string& line : expected) held += OutputList::HeldBytes(line.size());
    EXPECT_EQ(budget.Held(), held);

    std::vector<std::string> walked;
    list.ForEachMarkedLine([&](std::string_view line, bool clean) {
        if (clean) {
            // A line may be marked clean only if OneLine would leave it unchanged, so the CR line
            // must come through marked not clean.
            EXPECT_FALSE(ChangedByOneLine(line)) << line.substr(0, 40);
        }
        walked.emplace_back(line);
    });
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(list.Lines(), expected);

    list.Recycle();
    // Recycle returns every byte the list held to the budget.
    EXPECT_EQ(budget.Held(), 0u);
    list.AddCopy("after recycling");
    list.Set(0, "replaced after recycling");
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"replaced after recycling"});
    list.Meter(nullptr);
    // After detaching the meter the budget holds nothing, even though a line was added after
    // recycling.
    EXPECT_EQ(budget.Held(), 0u);
}

// A file's budget may add its notice to the list being written: the walk goes on over the lines
// that were there, wherever the new ones are stored.
TEST(OutputList, ALineAddedWhileTheListIsWalkedIsNotWalkedAndMovesNothing) {
    OutputList list;
    std::vector<std::string> lines;
    // Lines of about 64 bytes, 3,000 of them, span several chunks, so a relocation during the walk
    // would show.
    for (int i = 0; i < 3000; ++i) lines.push_back(std::string(60, 'w') + std::to_string(i));
    for (const std::string& line : lines) list.AddCopy(line);
    std::vector<std::string> walked;
    list.ForEachLine([&](std::string_view line) {
        walked.emplace_back(line);
        // Every visited line adds a 200-byte line; the walk must still see only the original 3,000
        // lines.
        list.AddUnmetered(std::string(200, 'n'));
    });
    EXPECT_EQ(walked, lines);
    EXPECT_EQ(list.Count(), 2 * lines.size());
    EXPECT_EQ(list.Lines().back(), std::string(200, 'n'));
}

// Written whole, the lines of a clean chunk go a block at a time: the file holds what writing
// them one by one gives, a line with CR, LF or NUL and a replaced line included.
TEST(OutputList, WrittenWholeTheListGivesWhatLineByLineGives) {
    OutputList list;
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i)
        lines.push_back("line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 50), '.'));
    lines[100] = "a CR\r";
    // The explicit length keeps the bytes after the embedded NUL, which a plain C string would cut
    // off.
    lines[4000] = std::string("a NUL\0 and an LF\n", 18);
    for (const std::string& line : lines) list.AddCopy(line);
    list.Set(2, "replaced in a clean chunk");
    // Putting CRLF into a line inside a clean chunk means that chunk can no longer be written as
    // one block.
    list.Set(3000, "replaced\r\nwith a line end");
    list.Insert(0, "settled");
    list.AddCopy("waiting after the settled ones");

    MemoryFileStore files;
    testsupport::UnclaimedMemoryFolder folder;
    auto whole = files.Open({folder, "whole"}, WriteAt::Create);
    auto oneByOne = files.Open({folder, "one by one"}, WriteAt::Create);
    list.WriteTo(*whole);
    // The callback returns false for every line, and this write must produce the same bytes as the
    // plain write.
    list.WriteTo(*oneByOne, [](std::string_view) { return false; });
    ASSERT_TRUE(whole->Close() && oneByOne->Close());
    std::string expected;
    // The expected file is each line passed through OneLine and ended with CRLF.
    for (const std::string& line : list.Lines()) expected += OneLine(line) + "\r\n";
    EXPECT_EQ(folder.Files().at("whole"), expected);
    EXPECT_EQ(folder.Files().at("one by one"), expected);
}

TEST(OutputList, RecycledStorageHoldsExactlyTheNewTexts) {
    OutputList list;
    const std::string longLine(300, 'x');
    for (const std::string& line :
         {std::string("a fairly long first line of some forty bytes"), longLine, std::string("short")})
        list.AddCopy(line);
    list.SelectLast();
    const std::size_t generation = list.Generation();
    list.Recycle();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Selected(), -1);
    // Recycle empties the list, clears the selection and raises the generation by exactly one.
    EXPECT_EQ(list.Generation(), generation + 1);

    // More lines than were kept, of other lengths, some added without a copy.
    const std::vector<std::string> lines{"", "b", longLine + "y", "moved", "the fifth line, longer than the rest"};
    for (const std::string& line : lines) {
        if (line == "moved")
            list.Add(line);
        else
            list.AddCopy(line);
    }
    EXPECT_EQ(list.Lines(), lines);
    list.Clear();
    list.AddCopy("after a clear");
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"after a clear"});
}

// A name found again, in any letter case, gets back its first file; a different extension gives a
// separate file.
TEST(SafeFileNames, CleansCutsAndKeepsNamesUnique) {
    SafeFileNames names;
    EXPECT_EQ(names.For("Form1", ".frm"), "Form1.frm");
    EXPECT_EQ(names.For("Form1", ".frm"), "Form1.frm") << "the same name keeps its file";
    EXPECT_EQ(names.For("FORM1", ".frm"), "Form1.frm") << "one name, as VB compares names";
    EXPECT_EQ(names.For("form_1", ".frm"), "form_1.frm");
    // "FORM?1" cleans to "FORM_1", which clashes with "form_1" ignoring case, so "_2" is appended.
    EXPECT_EQ(names.For("FORM?1", ".frm"), "FORM_1_2.frm") << "unique without regard to case";
    // Each '.', '\\' and '/' becomes '_': six for "..\\..\\", then "evil", then '_' for the '/',
    // then "x".
    EXPECT_EQ(names.For("..\\..\\evil/x", ".bas"), "______evil_x.bas");
    EXPECT_EQ(names.For("", ".cls"), "_.cls");
    EXPECT_EQ(names.For("Form1", ".bas"), "Form1.bas");
    const std::string longName(100, 'x');
    EXPECT_EQ(names.For(longName, ".bas"), std::string(64, 'x') + ".bas");
    // The "_2" suffix cuts the stem to 62 characters, so stem plus suffix stays at 64.
    EXPECT_EQ(names.For(longName + "y", ".bas"), std::string(62, 'x') + "_2.bas");
    names.Reserve("Project.vbp");
    // A reserved file name blocks a later name that differs from it only in case.
    EXPECT_EQ(names.For("project", ".vbp"), "project_2.vbp");
}

TEST(SafeFileNames, DeviceNamesOfWindowsGetAnUnderscore) {
    SafeFileNames names;
    const std::pair<const char*, const char*> cases[] = {
        {"CON", "CON_.bas"},   {"nul", "nul_.bas"},    {"Aux", "Aux_.bas"},        {"PRN", "PRN_.frm"},
        {"COM1", "COM1_.cls"}, {"com9", "com9_.bas"},  {"LPT1", "LPT1_.bas"},      {"lpt9", "lpt9_.ctl"},
        {"COM0", "COM0.bas"},  {"COM10", "COM10.bas"}, {"CONSOLE", "CONSOLE.bas"}, {"LPT", "LPT.bas"}};
    for (const auto& [name, file] : cases) {
        const std::string fileName(file);
        EXPECT_EQ(names.For(name, fileName.substr(fileName.find('.'))), fileName) << name;
    }
    // "CON_" collides with the file already given to "CON", so the suffix makes "CON__2".
    EXPECT_EQ(names.For("CON_", ".bas"), "CON__2.bas") << "the device name's file is taken";
}

TEST(SafeFileNames, TwoObjectsOfOneNameGetTwoNamesAndFilesInBothUses) {
    SafeFileNames names;
    const auto line = [&](std::string_view name, std::string_view extension) {
        const ObjectName object = names.ForProjectLine(name, extension, kDefaultCodePage);
        return object.VbName + "; " + object.FileName;
    };
    const auto list = [&](std::string_view name, std::string_view extension) {
        const ObjectName object = names.ForSourceList(name, extension, kDefaultCodePage);
        return object.VbName + "; " + object.FileName;
    };
    EXPECT_EQ(line("Dup", ".cls"), "Dup; Dup.cls");
    EXPECT_EQ(line("Dup", ".cls"), "Dup_2; Dup_2.cls");
    EXPECT_EQ(line("Dup", ".bas"), "Dup_3; Dup_3.bas") << "VB names are one namespace for every kind of object";
    EXPECT_EQ(list("Dup", ".cls"), "Dup; Dup.cls") << "the first list gets the first project line's names";
    EXPECT_EQ(list("Dup", ".cls"), "Dup_2; Dup_2.cls");
    EXPECT_EQ(list("Dup", ".bas"), "Dup_3; Dup_3.bas");
    // The nth list request for a name gets the nth project line's names; a fourth request has no
    // project line to match, so it draws a fresh name.
    EXPECT_EQ(list("Dup", ".cls"), "Dup_4; Dup_4.cls") << "a list without a project line gets its own names";

    // Spellings that differ in letter case only are one name: each object keeps its names in both uses.
    EXPECT_EQ(line("frmLankalender", ".frm"), "frmLankalender; frmLankalender.frm");
    EXPECT_EQ(line("FRMLANKALENDER", ".frm"), "FRMLANKALENDER_2; FRMLANKALENDER_2.frm");
    EXPECT_EQ(list("frmLanKalender", ".frm"), "frmLankalender; frmLankalender.frm");
    EXPECT_EQ(list("frmlankalender", ".frm"), "FRMLANKALENDER_2; FRMLANKALENDER_2.frm");

    // A name that is another's name with a suffix is never given twice, whichever comes first.
    EXPECT_EQ(line("Form1_2", ".frm"), "Form1_2; Form1_2.frm");
    EXPECT_EQ(line("Form1", ".frm"), "Form1; Form1.frm");
    // "Form1_2" is already taken, so the second Form1 skips "_2" and gets "_3".
    EXPECT_EQ(line("FORM1", ".frm"), "FORM1_3; FORM1_3.frm");
    EXPECT_EQ(line("form1_2", ".bas"), "form1_2_2; form1_2_2.bas");
    // A name told of beforehand keeps it for its own object, which may come later.
    names.Expect("Mod_2", kDefaultCodePage);
    EXPECT_EQ(line("Mod", ".bas"), "Mod; Mod.bas");
    // The expected "Mod_2" is kept aside, so the second "Mod" gets "_3"; "mod_2" then receives the
    // reserved name.
    EXPECT_EQ(line("MOD", ".cls"), "MOD_3; MOD_3.cls");
    EXPECT_EQ(line("mod_2", ".bas"), "mod_2; mod_2.bas");
}

// Every stem probes its suffixes from where it left off; names taken meanwhile are still skipped.
TEST(SafeFileNames, SuffixesStayUniqueWhenStemsAndSuffixesMeet) {
    SafeFileNames names;
    EXPECT_EQ(names.For("s", ".bas"), "s.bas");
    EXPECT_EQ(names.For("S", ".bas"), "s.bas") << "the first spelling names the file";
    // The third argument asks for another name of the same stem; index 1 gives the suffix "_2".
    EXPECT_EQ(names.For("S", ".bas", 1), "S_2.bas");
    EXPECT_EQ(names.For("s_3", ".bas"), "s_3.bas");
    // Index 2 would give "s_3", but that name is already taken, so it moves on to "s_4".
    EXPECT_EQ(names.For("s", ".bas", 2), "s_4.bas") << "s_3 was taken by a name of its own";
    names.Reserve("S_5.BAS");
    EXPECT_EQ(names.For("s", ".bas", 3), "s_6.bas") << "a reserved name is skipped without regard to case";

    const std::string longName(70, 'y');
    // The first request for a stem takes the bare name, cut to 64, whatever index it is given.
    EXPECT_EQ(names.For(longName, ".bas", 9), std::string(64, 'y') + ".bas");
    for (std::size_t k = 0; k < 8; ++k) names.For(longName, ".bas", k);
    // After "_2" through "_9" are taken, the three-character "_10" cuts the stem to 61, so the
    // total stays at 64.
    EXPECT_EQ(names.For(longName, ".bas", 10), std::string(61, 'y') + "_10.bas")
        << "a longer suffix cuts the stem more";

    SafeFileNames repeats;
    std::set<std::string> files;
    // Two thousand indexes on one stem give 2,000 distinct files.
    for (std::size_t i = 0; i < 2000; ++i) files.insert(repeats.For("x?", ".bas", i));
    EXPECT_EQ(files.size(), 2000u);
    // "x!" cleans to the same stem as "x?", so its name continues after the 2,000 already given,
    // at "_2001".
    EXPECT_EQ(repeats.For("x!", ".bas", 0), "x__2001.bas") << "a second name of the same stem follows on";
}
