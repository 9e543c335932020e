// Every real program's rebuilt project, read as the VB6 IDE reads it when it opens the project:
// every file a project line names exists, every component that shipped with VB6 is named by its
// GUID, the project refers to OLE Automation and to each designer's library, every procedure is one
// the IDE compiles, every property value is one line, every companion file reference names the
// start of an entry of a written companion file, designers are named by the IDE's own key, and
// every class begins with a header of properties; every file keeps its structure (Begin/End and
// procedure heads and ends balanced, its header), under every output option and on hostile targets
// whose output the budget cuts in pass #1, in pass #2 and during library results.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/store/MemoryFileStore.h"
#include "target/run/RunExtraction.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/RebuiltStructure.h"
#include "tests/TextLines.h"
#include "tests/corpus/FrxEntries.h"
#include "tests/support/EveryKindFixtures.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testcorpus;

namespace {

// The project-file keys whose value names a file of the project.
constexpr std::string_view kFileKeys[] = {"Form",         "Module",       "Class",    "UserControl",
                                          "PropertyPage", "UserDocument", "Designer", "RelatedDoc"};

// The control libraries that shipped with VB6 or its service packs, by file.
const std::set<std::string> kShippedWithVb6{
    "COMCTL32.OCX", "MSCOMCTL.OCX", "MSCOMCT2.OCX", "COMCT232.OCX", "COMCT332.OCX", "COMDLG32.OCX", "RICHTX32.OCX",
    "TABCTL32.OCX", "MSFLXGRD.OCX", "MSHFLXGD.OCX", "MSWINSCK.OCX", "MSINET.OCX",   "MSCOMM32.OCX", "MCI32.OCX",
    "MSMASK32.OCX", "MSCHRT20.OCX", "MSCHART.OCX",  "DBGRID32.OCX", "DBLIST32.OCX", "MSDATGRD.OCX", "MSDATLST.OCX",
    "MSADODC.OCX",  "PICCLP32.OCX", "SYSINFO.OCX",  "MSMAPI32.OCX", "THREED32.OCX", "MSDATREP.OCX", "MSRDC20.OCX",
    "SHDOCVW.DLL",  "IEFRAME.DLL",  "GRID32.OCX"};

bool IsFormKindFile(const std::string& file) {
    for (const char* extension : {".frm", ".ctl", ".pag", ".dob", ".Dsr"})
        if (file.size() > 4 && file.compare(file.size() - 4, 4, extension) == 0) return true;
    return false;
}

bool IsSourceFile(const std::string& file) {
    return IsFormKindFile(file) || file.ends_with(".bas") || file.ends_with(".cls");
}

std::vector<std::string> Words(const std::string& line, std::size_t count) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < count) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// "Proc x( )", "Private Proc x( )", "End Proc": no statement of VB.
bool IsProcLine(const std::string& line) {
    const std::vector<std::string> words = Words(line, 2);
    if (words.empty()) return false;
    if (words[0] == "Proc") return true;
    if (words.size() < 2 || words[1] != "Proc") return false;
    return words[0] == "End" || words[0] == "Private" || words[0] == "Public" || words[0] == "Friend";
}

struct Figures {
    int NamedFiles = 0;
    int MissingFiles = 0;
    int ShippedObjectLines = 0;
    int ShippedWithoutGuid = 0;
    int ThirdPartyWithoutGuid = 0;
    int ProcLines = 0;
    int MultiLineTexts = 0;
    int OtherLineEnds = 0;
    int DesignerKeys = 0;
    int CompanionReferences = 0;
    int CompanionReferencesInside = 0;
    int CompanionReferencesAtEntries = 0;
    int Classes = 0;
    int ClassHeadersRead = 0;
    int OleAutomationReferences = 0;
    int Designers = 0;
    int DesignersReferenced = 0;
    int FilesChecked = 0;
    int StructureBreaches = 0;

    void Add(const Figures& other) {
        NamedFiles += other.NamedFiles;
        MissingFiles += other.MissingFiles;
        ShippedObjectLines += other.ShippedObjectLines;
        ShippedWithoutGuid += other.ShippedWithoutGuid;
        ThirdPartyWithoutGuid += other.ThirdPartyWithoutGuid;
        ProcLines += other.ProcLines;
        MultiLineTexts += other.MultiLineTexts;
        OtherLineEnds += other.OtherLineEnds;
        DesignerKeys += other.DesignerKeys;
        CompanionReferences += other.CompanionReferences;
        CompanionReferencesInside += other.CompanionReferencesInside;
        CompanionReferencesAtEntries += other.CompanionReferencesAtEntries;
        Classes += other.Classes;
        ClassHeadersRead += other.ClassHeadersRead;
        OleAutomationReferences += other.OleAutomationReferences;
        Designers += other.Designers;
        DesignersReferenced += other.DesignersReferenced;
        FilesChecked += other.FilesChecked;
        StructureBreaches += other.StructureBreaches;
    }

    void Print(const std::string& what) const {
        std::cout << what << ": files named " << NamedFiles << " (missing " << MissingFiles
                  << "), Object= lines of VB6 components " << ShippedObjectLines << " (without GUID "
                  << ShippedWithoutGuid << "), other components without GUID " << ThirdPartyWithoutGuid
                  << ", Proc lines " << ProcLines << ", multi-line Text/List values " << MultiLineTexts
                  << ", other values with line ends " << OtherLineEnds << ", DataEnvironment=/DataReport= keys "
                  << DesignerKeys << ", companion references " << CompanionReferences << " (inside a written file "
                  << CompanionReferencesInside << ", at an entry's start " << CompanionReferencesAtEntries
                  << "), classes " << Classes << " (header of properties the IDE reads " << ClassHeadersRead
                  << "), projects referring to OLE Automation " << OleAutomationReferences << ", designers "
                  << Designers << " (with their library's reference " << DesignersReferenced
                  << "), source files whose structure was checked " << FilesChecked << " (breaches "
                  << StructureBreaches << ")\n";
    }
};

void CountComponent(Figures& figures, const std::string& guid, const std::string& file) {
    if (kShippedWithVb6.count(redere6::AsciiUpper(file))) {
        ++figures.ShippedObjectLines;
        if (guid == "?") {
            ++figures.ShippedWithoutGuid;
            ADD_FAILURE() << "a component of VB6 without its GUID: " << file;
        }
    } else if (guid == "?") {
        ++figures.ThirdPartyWithoutGuid;
    }
}

// The library a designer's file needs referred to, by the designer's class GUID.
const std::map<std::string, std::string> kDesignerLibraries{
    {"78E93846-85FD-11D0-8487-00A0C90DC8A9", "642AC760-AAB4-11D0-8494-00A0C90DC8A9"},  // DataReport
    {"C0E45035-5775-11D0-B388-00A0C9055D8E", "3D5C6BF0-69A3-11D0-B393-00A0C9055D8E"},  // DataEnvironment
};

void CountDesigner(Figures& figures, const std::string& designer, const std::set<std::string>& references,
                   const testrun::ExtractionResult& run) {
    static const std::regex kDesignerBegin(R"(^Begin \{([0-9A-F-]+)\} .*$)");
    const auto file = run.Files.find(designer);
    if (file == run.Files.end()) return;
    for (const std::string& line : TextLines(file->second)) {
        std::smatch begin;
        if (!std::regex_match(line, begin, kDesignerBegin)) continue;
        const auto library = kDesignerLibraries.find(begin[1]);
        if (library == kDesignerLibraries.end()) return;
        ++figures.Designers;
        if (references.count(library->second))
            ++figures.DesignersReferenced;
        else
            ADD_FAILURE() << designer << ": its designer's library has no Reference= line";
        return;
    }
}

void ReadProjectFile(Figures& figures, const std::string& vbp, const testrun::ExtractionResult& run) {
    static const std::regex kObjectLine(R"(^Object=\{([^}]*)\}#[^;]*; (.*)$)");
    static const std::regex kReferenceLine(R"(^Reference=\*\\G\{([0-9A-F-]+)\}#.*$)");
    std::set<std::string> references;
    std::vector<std::string> designers;
    for (const std::string& line : TextLines(vbp)) {
        std::smatch reference;
        if (std::regex_match(line, reference, kReferenceLine)) references.insert(reference[1]);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (key == "DataEnvironment" || key == "DataReport") {
            ++figures.DesignerKeys;
            ADD_FAILURE() << "a key the IDE does not know: " << line;
        }
        std::smatch object;
        if (std::regex_match(line, object, kObjectLine)) CountComponent(figures, object[1], object[2]);
        if (std::find(std::begin(kFileKeys), std::end(kFileKeys), key) == std::end(kFileKeys)) continue;
        if (const std::size_t separator = value.find("; "); separator != std::string::npos)
            value = value.substr(separator + 2);
        ++figures.NamedFiles;
        if (!run.Files.count(value)) {
            ++figures.MissingFiles;
            ADD_FAILURE() << "a project line names no written file: " << line;
        }
        if (key == "Designer") designers.push_back(value);
    }
    if (references.count("00020430-0000-0000-C000-000000000046"))
        ++figures.OleAutomationReferences;
    else
        ADD_FAILURE() << "the project does not refer to OLE Automation";
    for (const std::string& designer : designers) CountDesigner(figures, designer, references, run);
}

// An entry a property line names in a companion file: where it starts and how long it is.
struct Entry {
    std::uint32_t Offset = 0;
    std::size_t Length = 0;
};

// The kind of entry a property line names: a list (List, ItemData, PropertyPages), a text, an OLE
// container's object, or a picture.
testcorpus::FrxEntryKind EntryKindOf(const std::string& line) {
    const std::vector<std::string> words = Words(line, 1);
    const std::string property = words.empty() ? std::string() : words[0];
    if (property == "List" || property == "ItemData" || property == "PropertyPages")
        return testcorpus::FrxEntryKind::List;
    if (property == "Text") return testcorpus::FrxEntryKind::Text;
    if (property == "OleObjectBlob") return testcorpus::FrxEntryKind::OleObject;
    return testcorpus::FrxEntryKind::Picture;
}

// Each companion file is its entries one after another: the references, in offset order, start at 0
// and each begins where the one before it ends, the last at the file's end.
void CheckEntriesTile(Figures& figures, std::map<std::string, std::vector<Entry>>& entries,
                      const testrun::ExtractionResult& run) {
    for (auto& [file, list] : entries) {
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.Offset < b.Offset; });
        std::size_t next = 0;
        for (const Entry& entry : list) {
            if (entry.Offset == next)
                ++figures.CompanionReferencesAtEntries;
            else
                ADD_FAILURE() << file << ": a reference at " << entry.Offset << " where an entry starts at " << next;
            next = entry.Offset + entry.Length;
        }
        EXPECT_EQ(next, run.Files.at(file).size()) << file << ": bytes no reference names";
    }
}

void ReadSourceFile(Figures& figures, const std::string& name, const std::string& bytes,
                    const testrun::ExtractionResult& run) {
    static const std::regex kFormObjectLine(R"re(^Object = "\{([^}]*)\}#[^"]*"; "(.*)"$)re");
    static const std::regex kCompanionReference(R"re("([^"]+\.(frx|ctx|pgx|dox|dsx))":([0-9A-F]{4,}))re");
    const bool formKind = IsFormKindFile(name);
    bool inCode = !formKind;
    std::map<std::string, std::vector<Entry>> entries;
    for (const std::string& line : TextLines(bytes)) {
        if (line.rfind("Attribute VB_Name", 0) == 0) inCode = true;
        if (IsProcLine(line)) {
            ++figures.ProcLines;
            ADD_FAILURE() << name << ": " << line;
        }
        if (inCode) continue;
        std::smatch object;
        if (std::regex_match(line, object, kFormObjectLine)) CountComponent(figures, object[1], object[2]);
        for (auto match = std::sregex_iterator(line.begin(), line.end(), kCompanionReference);
             match != std::sregex_iterator(); ++match) {
            ++figures.CompanionReferences;
            const auto companion = run.Files.find((*match)[1]);
            const auto offset = static_cast<std::uint32_t>(std::stoul((*match)[3].str(), nullptr, 16));
            if (companion == run.Files.end() || offset >= companion->second.size()) {
                ADD_FAILURE() << name << ": a reference outside every written companion file: " << line;
                continue;
            }
            ++figures.CompanionReferencesInside;
            const auto entry = testcorpus::FrxEntryBytes(companion->second, offset, EntryKindOf(line));
            if (entry)
                entries[companion->first].push_back({offset, entry->size()});
            else
                ADD_FAILURE() << name << ": no entry of the line's kind at " << line;
        }
        if (line.find("<CR>") == std::string::npos && line.find("<LF>") == std::string::npos) continue;
        const std::vector<std::string> words = Words(line, 1);
        const std::string property = words.empty() ? std::string() : words[0];
        ++(property == "Text" || property.rfind("List(", 0) == 0 ? figures.MultiLineTexts : figures.OtherLineEnds);
        ADD_FAILURE() << name << ": a property value the IDE reads as two lines: " << line;
    }
    CheckEntriesTile(figures, entries, run);
}

// A class's header block holds its properties, one "name = value" line each, MultiUse among them.
void ReadClassHeader(Figures& figures, const std::string& name, const std::string& bytes) {
    static const std::regex kProperty(R"(^ +[A-Za-z]+ *= *\S.*$)");
    ++figures.Classes;
    const std::vector<std::string> lines = TextLines(bytes);
    const auto begin = std::find(lines.begin(), lines.end(), "BEGIN");
    const auto end = std::find(begin, lines.end(), "END");
    const bool properties =
        begin != lines.end() && end != lines.end() &&
        std::all_of(begin + 1, end, [](const std::string& line) { return std::regex_match(line, kProperty); });
    if (properties && std::find(begin, end, "  MultiUse = -1  'True") != end)
        ++figures.ClassHeadersRead;
    else
        ADD_FAILURE() << name << ": a class header the IDE does not write";
}

void CheckStructure(Figures& figures, const std::string& name, const std::string& bytes) {
    ++figures.FilesChecked;
    for (const std::string& breach : teststructure::StructureBreaches(name, bytes)) {
        ++figures.StructureBreaches;
        ADD_FAILURE() << breach;
    }
}

// Every check of a whole run's output.
Figures ReadRun(const testrun::ExtractionResult& run, const std::string& base) {
    Figures figures;
    if (!run.Files.count(base + ".vbp")) {
        ADD_FAILURE() << "no project file";
        return figures;
    }
    ReadProjectFile(figures, run.Files.at(base + ".vbp"), run);
    for (const auto& [name, bytes] : run.Files) {
        if (IsSourceFile(name)) {
            ReadSourceFile(figures, name, bytes, run);
            CheckStructure(figures, name, bytes);
        }
        if (name.ends_with(".cls")) ReadClassHeader(figures, name, bytes);
    }
    return figures;
}

TEST_F(CorpusTest, TheIdeReadsEveryRebuiltProject) {
    const std::pair<const char*, redere6::RunOptions> optionSets[] = {
        {"default options", {}},
        {"every output option",
         {.ObjectDetailsOption = 3, .CompositeOption = 4, .IDCOption = 2, .ShowOffsets = true, .Verbose = true}},
    };
    for (const auto& [what, options] : optionSets) {
        SCOPED_TRACE(what);
        Figures total;
        int programs = 0;
        for (const CorpusProgram& program : CorpusPrograms()) {
            if (program.IsNegative()) continue;
            SCOPED_TRACE(program.LocalPath);
            const auto run = testrun::ExtractFile(program.ExePath, options);
            ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
            const std::string base =
                redere6::TargetBaseNameOf(program.ExePath.substr(program.ExePath.find_last_of('/') + 1));
            const Figures figures = ReadRun(run, base);
            figures.Print(program.LocalPath + ", " + what);
            total.Add(figures);
            ++programs;
        }
        EXPECT_GT(programs, 0);
        total.Print("all " + std::to_string(programs) + " programs, " + std::string(what));
    }
}

// A run of the target with every output option on, its library programs answered by `library`,
// its output bounds lowered to `bounds` when given.
testrun::ExtractionResult CutRun(const std::vector<std::uint8_t>& bytes, const testsupport::FakeLibrary& library,
                                 const std::optional<redere6::OutputBounds>& bounds) {
    redere6::MemoryFileStore files;
    redere6::RecordingBeeper beeper;
    testrun::HookedObserver observer;
    redere6::Session session(files, beeper, [&](const redere6::LibrarySettings&) {
        return std::make_unique<testsupport::FakeLibrary>(library);
    });
    session.StartUp("/app");
    session.Window().Options = {
        .ObjectDetailsOption = 3, .CompositeOption = 4, .IDCOption = 2, .ShowOffsets = true, .Verbose = true};
    if (bounds) session.UseOutputBounds(*bounds);
    testrun::ExtractionResult result;
    result.Status = session.ExtractBytes(bytes, "target.exe", observer);
    result.Window = session.Window();
    const std::string folder = session.OutputFolder();
    for (const auto& [path, content] : files.Files())
        if (path.rfind(folder, 0) == 0) result.Files[path.substr(folder.size())] = content;
    return result;
}

std::uint64_t BytesWritten(const testrun::ExtractionResult& run) {
    std::uint64_t bytes = 0;
    for (const auto& [name, content] : run.Files) bytes += content.size();
    return bytes;
}

// Hostile targets whose output the budget cuts: the budget's bounds lowered (the target's length
// no longer counts), its write bound swept over the whole of the output, so that the cut falls
// in pass #1 (a form of every control kind), in pass #2 (a module of many literals, shown) and
// during the library results of a form of external controls. Every cut leaves every file whole.
TEST(CutOutput, EveryRebuiltFileKeepsItsStructureWhereverTheBudgetCuts) {
    using namespace std::string_literals;
    testsupport::FakeLibrary library;
    library.Listed = {"TabDlg.SSTab.qvk"};
    std::string sourceLines = "LibraryVersion 003\r\n";
    for (int i = 0; i < 40; ++i)
        sourceLines +=
            "Tab" + std::to_string(i) + " = 1\r\nBeginProperty Font\r\n   Name = \"Arial\"\r\nEndProperty\r\n";
    library.Results = {{"ROZARERAROR.TMP", std::vector<std::uint8_t>{'T', 'a', 'b', 's', '\r', '\n'}},
                       {"ROZARERAROR2.TMP", std::vector<std::uint8_t>(sourceLines.begin(), sourceLines.end())}};
    const std::pair<const char*, std::vector<std::uint8_t>> targets[] = {
        {"pass #1: a form of every control kind", testsupport::BuildTarget(testsupport::EveryKindTargetSpec()).bytes},
        {"pass #2: a module of many literals", testsupport::LiteralsNamingOneLongString(600, 300, 60).bytes},
        {"library results: a form of external controls",
         testsupport::ManyExternalControls(30, "TabDlg.SSTab", {0x08, 0x00, 0x00, 0x00}).bytes},
    };
    constexpr std::uint64_t kSteps = 8;
    for (const auto& [what, bytes] : targets) {
        SCOPED_TRACE(what);
        const testrun::ExtractionResult whole = CutRun(bytes, library, std::nullopt);
        ASSERT_EQ(whole.Status, 0);
        const std::uint64_t written = BytesWritten(whole);
        int cutRuns = 0;
        int filesSayingCut = 0;
        Figures total;
        // A held byte counts four against the write bound, and the structure's reserve comes first:
        // the bounds run from below the reserve to past what the whole run would need.
        const std::uint64_t span = 4 * written + (std::uint64_t{400} << 10);
        for (std::uint64_t step = 1; step <= kSteps; ++step) {
            const std::uint64_t bound = span * step / kSteps;
            SCOPED_TRACE(bound);
            const testrun::ExtractionResult run =
                CutRun(bytes, library, redere6::OutputBounds{0, bound, 0, std::uint64_t{1} << 30, 4096});
            ASSERT_EQ(run.Status, 0);
            EXPECT_LE(BytesWritten(run), bound);
            if (!run.Window.Summary.OutputCut.empty()) ++cutRuns;
            for (const auto& [name, content] : run.Files) {
                const std::vector<std::string> lines = TextLines(content);
                const auto said = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.starts_with("' Output stopped: ");
                });
                EXPECT_LE(said, 1) << name;
                filesSayingCut += said != 0;
            }
            total.Add(ReadRun(run, "target"));
        }
        EXPECT_GE(cutRuns, static_cast<int>(kSteps / 2));
        EXPECT_GE(filesSayingCut, cutRuns);
        std::cout << what << ": whole output " << written << " bytes, runs cut " << cutRuns << " of " << kSteps
                  << ", files saying so " << filesSayingCut << "\n";
        total.Print(what);
    }
}

}  // namespace
