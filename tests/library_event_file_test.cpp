// The event files of libraries: the scrambled lines the writer makes, what the decoder takes
// from them (and where it stops), and the run's cache of them over a Library folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ServedLibrary.h"
#include "tests/support/LibraryEventFileWriter.h"
#include "vocabulary/LibraryEventFile.h"
#include "vocabulary/LibraryEventFiles.h"

using namespace redere6;
using namespace testsupport;
using testrun::ServedLibrary;

namespace {

using Lines = std::vector<std::string>;

const std::string kNull = "_NULL";

// The names and arguments of the first `count` slots, one "name(arguments)" each.
Lines Slots(const LibraryClassEvents& events, std::size_t count) {
    Lines slots;
    for (std::size_t i = 0; i < count; ++i) slots.push_back(events.Names[i] + "(" + events.Arguments[i] + ")");
    return slots;
}

// Every slot from `first` (0-based) on still unknown.
bool UnknownFrom(const LibraryClassEvents& events, std::size_t first) {
    for (std::size_t i = first; i < LibraryClassEvents::kSlots; ++i)
        if (events.Names[i] != kNull || events.Arguments[i] != kNull) return false;
    return true;
}

const LibraryClassSpec kTree{"MSComctlLib.TreeView",
                             {{"_NodeClick", "ByVal Node As MSComctlLib.Node"}, {"_Click", ""}, {"_KeyPress", "A"}}};
const LibraryClassSpec kList{"MSComctlLib.ListView", {{"_ItemClick", "ByVal Item As ListItem"}, {"_DblClick", ""}}};

TEST(LibraryEventFile, TheLinesTakeTheKeysByTheirNumberCommentsCounted) {
    // The keys are the ones every event file is made with: they must never change.
    const std::uint8_t keys[] = {0xA7, 0xD3, 0x9C, 0xE5};
    const Lines lines{"#one", "#two", "001 MasterLibrary X 003", "----", "CLS=C", "0"};
    const std::vector<std::uint8_t> bytes = ScrambledLibraryLines(lines);
    std::size_t at = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k + 1);
        for (const char c : lines[k]) EXPECT_EQ(bytes.at(at++), static_cast<std::uint8_t>(c) ^ keys[k % 4]);
        EXPECT_EQ(bytes.at(at), 13);
        at += 4;
    }
    EXPECT_EQ(at, bytes.size());
}

TEST(LibraryEventFile, CommentLinesBeforeTheHeaderShiftTheKeysOfEveryLaterLine) {
    for (const std::size_t comments : {0u, 1u, 2u, 3u, 5u}) {
        SCOPED_TRACE(comments);
        LibraryEventFileSpec spec{.version = "007", .classes = {kTree}};
        spec.comments.assign(comments, " provider's note");
        const LibraryClassEvents events = DecodeLibraryEvents(LibraryEventFileBytes(spec), kTree.className);
        EXPECT_EQ(events.Version, "007");
        EXPECT_EQ(Slots(events, 3), (Lines{"_NodeClick(ByVal Node As MSComctlLib.Node)", "_Click()", "_KeyPress(A)"}));
        EXPECT_TRUE(UnknownFrom(events, 3));
    }
}

TEST(LibraryEventFile, EntriesBeforeTheWantedClassArePassedOverWithAllTheirLines) {
    // The first entry's names and arguments would be read as entries if they were not skipped.
    const LibraryClassSpec decoy{"Decoy", {{"CLS=MSComctlLib.ListView", ""}, {"_X", "CLS=MSComctlLib.ListView"}}};
    const std::vector<std::uint8_t> file = LibraryEventFileBytes({.classes = {decoy, kTree, kList}});
    EXPECT_EQ(Slots(DecodeLibraryEvents(file, kList.className), 2),
              (Lines{"_ItemClick(ByVal Item As ListItem)", "_DblClick()"}));
    EXPECT_EQ(Slots(DecodeLibraryEvents(file, kTree.className), 1),
              (Lines{"_NodeClick(ByVal Node As MSComctlLib.Node)"}));
    // The class is compared exactly.
    const LibraryClassEvents other = DecodeLibraryEvents(file, "mscomctllib.listview");
    EXPECT_EQ(other.Version, "003");
    EXPECT_TRUE(UnknownFrom(other, 0));
}

TEST(LibraryEventFile, LinesLoseTheirBlanksAndTheirLeadsOnly) {
    const Lines lines{"  001 MasterLibrary of blanks 012   ",
                      "",
                      "   CLS=Blank.Class  ",
                      " 2 ",
                      "  N=_A",
                      "N=",
                      "A=   X As Long  ",
                      "A="};
    const LibraryClassEvents events = DecodeLibraryEvents(ScrambledLibraryLines(lines), "Blank.Class");
    EXPECT_EQ(events.Version, "012");
    EXPECT_EQ(Slots(events, 3), (Lines{"_A(  X As Long)", "()", "_NULL(_NULL)"}));
}

// A file whose decoding stops early or finds nothing: the version it gives and the slots filled.
struct StopCase {
    const char* What;
    std::vector<std::uint8_t> File;
    const char* Version;
    Lines Filled;  // the slots from the first on; every later slot stays unknown
    std::string Class = kTree.className;
};

// The tree's file with one line replaced. Its lines: the header, the unused line, the class, the
// count, three names (4 to 6), three argument lists (7 to 9).
std::vector<std::uint8_t> WithLine(std::size_t index, const std::string& line) {
    Lines lines = LibraryEventFileLines({.classes = {kTree}});
    lines.at(index) = line;
    return ScrambledLibraryLines(lines);
}

// The tree's file cut after `lines` whole lines and `bytes` bytes of the next.
std::vector<std::uint8_t> CutAfter(std::size_t lines, std::size_t bytes) {
    const Lines all = LibraryEventFileLines({.classes = {kTree}});
    std::vector<std::uint8_t> file = ScrambledLibraryLines(all);
    std::size_t kept = bytes;
    // Each line takes its characters, its carriage return and three unused bytes.
    for (std::size_t i = 0; i < lines; ++i) kept += all.at(i).size() + 4;
    file.resize(kept);
    return file;
}

TEST(LibraryEventFile, TheDecodingStopsWhereTheFileFailsAndKeepsWhatItFilled) {
    const Lines all{"_NodeClick(ByVal Node As MSComctlLib.Node)", "_Click()", "_KeyPress(A)"};
    const std::string name255 = "N=" + std::string(253, 'e');
    std::vector<LibraryEventSpec> ninety;
    for (int i = 1; i <= 90; ++i) ninety.push_back({"_E" + std::to_string(i), "N As Integer"});
    const LibraryClassSpec ninetyOne{"Big", ninety, "91"};
    const std::vector<StopCase> cases{
        {"empty file", {}, "", {}},
        {"only comments", ScrambledLibraryLines({"#a", "#b"}), "", {}},
        {"header without MasterLibrary",
         LibraryEventFileBytes({.classes = {kTree}, .header = "001 MasterLibrar 003"}),
         "",
         {}},
        {"MasterLibrary one character on",
         LibraryEventFileBytes({.classes = {kTree}, .header = "001  MasterLibrary 003"}),
         "",
         {}},
        {"unknown class", LibraryEventFileBytes({.classes = {kList}}), "003", {}},
        {"entry count not a number", WithLine(0, "0x1 MasterLibrary 003"), "003", {}},
        {"entry count beyond the entries",
         LibraryEventFileBytes({.classes = {kList}, .header = "999 MasterLibrary 003"}),
         "003",
         {}},
        {"a 255-character name",
         WithLine(5, name255),
         "003",
         {"_NodeClick(ByVal Node As MSComctlLib.Node)", std::string(253, 'e') + "()", "_KeyPress(A)"}},
        {"a 256-character name", WithLine(5, name255 + "e"), "003", {"_NodeClick(_NULL)"}},
        {"a 256-character comment",
         ScrambledLibraryLines({"#" + std::string(255, 'c'), "001 MasterLibrary 003"}),
         "",
         {}},
        {"count 90 accepted", LibraryEventFileBytes({.classes = {{"Big", ninety}}}), "003",
         Lines(90, "_E(N As Integer)"), "Big"},
        {"count 91", LibraryEventFileBytes({.classes = {ninetyOne}}), "003", {}, "Big"},
        {"count 91 in an entry passed over", LibraryEventFileBytes({.classes = {ninetyOne, kTree}}), "003", {}},
        {"count not a number", WithLine(3, "3x"), "003", {}},
        {"negative count", WithLine(3, "-3"), "003", {}},
        {"cut inside the last line",
         CutAfter(9, 2),
         "003",
         {"_NodeClick(ByVal Node As MSComctlLib.Node)", "_Click()", "_KeyPress(_NULL)"}},
        {"cut after the names", CutAfter(7, 0), "003", {"_NodeClick(_NULL)", "_Click(_NULL)", "_KeyPress(_NULL)"}},
        {"cut inside the second name", CutAfter(5, 3), "003", {"_NodeClick(_NULL)"}},
        {"cut after the header", CutAfter(1, 0), "003", {}},
        {"cut inside the header", CutAfter(0, 10), "", {}},
        {"unused bytes of the last line missing", CutAfter(9, 4 + 1), "003", all},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.What);
        LibraryClassEvents events = DecodeLibraryEvents(c.File, c.Class);
        // The 90 names differ by their number.
        if (c.Class == "Big")
            for (std::size_t i = 0; i < LibraryClassEvents::kSlots && events.Names[i] != kNull; ++i)
                if (events.Names[i] == "_E" + std::to_string(i + 1)) events.Names[i] = "_E";
        EXPECT_EQ(events.Version, c.Version);
        EXPECT_EQ(Slots(events, c.Filled.size()), c.Filled);
        EXPECT_TRUE(UnknownFrom(events, c.Filled.size()));
    }
}

std::string SlotText(const std::optional<EventSlot>& slot) {
    return slot ? std::string(slot->Name) + "(" + std::string(slot->Arguments) + ")" : "none";
}

TEST(LibraryEventFiles, AClassFileIsFoundWithoutRegardToCaseAndReadOncePerRun) {
    ServedLibrary library;
    library.Files["mscomctllib.TREEVIEW.DAT"] = LibraryEventFileBytes({.classes = {kTree, kList}});
    const LibraryEventFiles files(library);
    struct Case {
        std::uint32_t Index;
        const char* Slot;
    };
    for (const Case& c :
         {Case{1, "_NodeClick(ByVal Node As MSComctlLib.Node)"}, Case{2, "_Click()"}, Case{3, "_KeyPress(A)"},
          Case{4, "none"}, Case{0, "none"}, Case{90, "none"}, Case{91, "none"}}) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(SlotText(files.EventOf("MSComctlLib.TreeView", c.Index)), c.Slot);
    }
    // The ListView's entry of the same file names nothing: its class has no file of its own.
    EXPECT_EQ(SlotText(files.EventOf("MSComctlLib.ListView", 1)), "none");
    EXPECT_EQ(SlotText(files.EventOf("MSComctlLib.ListView", 2)), "none");
    EXPECT_EQ(library.Calls, (Lines{"find MSComctlLib.TreeView.dat", "read mscomctllib.TREEVIEW.DAT",
                                    "find MSComctlLib.ListView.dat"}));
}

TEST(LibraryEventFiles, AFileOverOneMebibyteIsNotRead) {
    ServedLibrary library;
    std::vector<std::uint8_t> file = LibraryEventFileBytes({.classes = {kTree}});
    // Bytes after the last entry are never read.
    file.resize(std::size_t{1} << 20, 0);
    library.Files["MSComctlLib.TreeView.dat"] = file;
    file.push_back(0);
    library.Files["Big.TreeView.dat"] = LibraryEventFileBytes({.classes = {{"Big.TreeView", kTree.events}}});
    library.Files["Big.TreeView.dat"].resize(file.size(), 0);
    const LibraryEventFiles files(library);
    EXPECT_EQ(SlotText(files.EventOf("MSComctlLib.TreeView", 2)), "_Click()");
    EXPECT_EQ(SlotText(files.EventOf("Big.TreeView", 2)), "none");
}

TEST(LibraryEventFiles, AClassNameThatIsNoBareFileNameHasNoFile) {
    ServedLibrary library;
    const std::vector<std::string> names{"",     ".",     "..",   "../Lib", "a/b", "a\\b", std::string("a\0b", 3),
                                         "a\tb", "a\x1F", "a\x7F"};
    for (const std::string& name : names)
        library.Files[name + ".dat"] = LibraryEventFileBytes({.classes = {{name, kTree.events}}});
    const LibraryEventFiles files(library);
    for (const std::string& name : names) EXPECT_EQ(SlotText(files.EventOf(name, 1)), "none") << name;
    EXPECT_EQ(library.Calls, Lines{});
    // A dot inside a name is a name like any other.
    library.Files["..Lib.dat"] = LibraryEventFileBytes({.classes = {{"..Lib", kTree.events}}});
    EXPECT_EQ(SlotText(files.EventOf("..Lib", 2)), "_Click()");
}

}  // namespace
