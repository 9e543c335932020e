// A Declare of a corpus source whose library the catalogue covers comes back as a full Declare of
// the same routine, library and parameter count, named as the program names it where that is the
// export's own name: in the catalogue's answer, and for P-code
// programs in the rebuilt file of the object that declares it. Every Declare statement of a
// rebuilt file is one the VB6 IDE reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "apicatalogue/DeclareCatalogue.h"
#include "platform/AsciiCase.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/RebuiltSources.h"
#include "tests/TextLines.h"
#include "tests/VbDeclareSyntax.h"

using namespace redere6;
using namespace testcorpus;
using vbsyntax::ParsedDeclare;
using vbsyntax::ParseDeclare;

namespace {

// The catalogue the lookup selects for a library name: exact lower-case names, no trimming.
const DeclareCatalogue* CatalogueOf(const std::string& library) {
    const std::string lower = AsciiLower(library);
    for (const DeclareCatalogue& catalogue : DeclareCatalogues())
        if (lower == catalogue.NameWithExtension || (!catalogue.BareName.empty() && lower == catalogue.BareName))
            return &catalogue;
    return nullptr;
}

// A library as Windows finds it: case and a ".dll" extension make no difference.
std::string LibraryKey(const std::string& library) {
    std::string key = AsciiLower(library);
    if (key.ends_with(".dll")) key.resize(key.size() - 4);
    return key;
}

enum class Difference { None, NoStatement, Routine, Library, ParameterCount, Name };

// How a catalogued statement differs from the program's own Declare of the routine.
Difference Compare(const std::optional<ParsedDeclare>& catalogued, const ParsedDeclare& own) {
    if (!catalogued) return Difference::NoStatement;
    if (!EqualIgnoringAsciiCase(catalogued->ExportName(), own.ExportName())) return Difference::Routine;
    if (LibraryKey(catalogued->Lib) != LibraryKey(own.Lib)) return Difference::Library;
    if (catalogued->Parameters.size() != own.Parameters.size()) return Difference::ParameterCount;
    // A program that calls the routine by the export's own name, as its code and the call comments
    // name it, gets that name back; a name of the program's own choosing the target does not keep.
    if (EqualIgnoringAsciiCase(own.Name, own.ExportName()) && !EqualIgnoringAsciiCase(catalogued->Name, own.Name))
        return Difference::Name;
    return Difference::None;
}

// Why the catalogue's answer differs from a program's Declare, each reason for one kind of difference.
struct DifferenceReason {
    Difference Kind;
    std::string_view Text;
};
constexpr DifferenceReason kNotCatalogued = {Difference::NoStatement, "the catalogue holds no entry for the routine"};
constexpr DifferenceReason kWideRoutine = {
    Difference::NoStatement, "the program declares the wide routine; the catalogue holds the ANSI one only"};
constexpr DifferenceReason kNoSuchExport = {
    Difference::Routine,
    "the program names an export the library lacks (the routine without its A); the catalogue answers the entry "
    "of the A routine, which holds that name"};
constexpr DifferenceReason kAnotherShape = {Difference::ParameterCount,
                                            "the program declares the routine with another parameter shape"};
constexpr DifferenceReason kReasons[] = {kNotCatalogued, kWideRoutine, kNoSuchExport, kAnotherShape};

// The kind of difference a reason explains.
std::optional<Difference> KindOf(std::string_view reason) {
    for (const DifferenceReason& known : kReasons)
        if (known.Text == reason) return known.Kind;
    return std::nullopt;
}

// Every Declare whose catalogue answer differs from the program's own, with the reason; "Where" is
// the object, then the library and the export as the source names them.
constexpr std::string_view kHardcore = "badcodes-vb6/Hardcore/Hardcore.exe";
constexpr std::string_view kHistograms = "tannerhelland-vb6-code/Histograms-advanced/Advanced Histogram Viewer.exe";
constexpr std::string_view kLevels = "tannerhelland-vb6-code/Levels-effect/Image Levels.exe";
constexpr std::string_view kMarkov = "tannerhelland-vb6-code/Hidden-Markov-model/HMM.exe";
constexpr std::string_view kUsb = "mralex6204-vb6projects/USB-native/USB Aplication.exe";
constexpr CorpusException kDifferences[] = {
    // ChildWindowFromPointXY: Alias "WindowFromPoint", with an hWnd before the point
    {kHardcore, "MDeclare USER32:WindowFromPoint", kAnotherShape.Text},
    {kHardcore, "MDeclare kernel32.dll:SearchPath", kNoSuchExport.Text},
    {kHistograms, "pdOpenSaveDialog comdlg32:GetOpenFileNameW", kWideRoutine.Text},
    {kHistograms, "pdOpenSaveDialog comdlg32:GetSaveFileNameW", kWideRoutine.Text},
    {kHistograms, "pdOpenSaveDialog kernel32:lstrlenW", kWideRoutine.Text},
    {kLevels, "pdOpenSaveDialog comdlg32:GetOpenFileNameW", kWideRoutine.Text},
    {kLevels, "pdOpenSaveDialog comdlg32:GetSaveFileNameW", kWideRoutine.Text},
    {kLevels, "pdOpenSaveDialog kernel32:lstrlenW", kWideRoutine.Text},
    {kMarkov, "pdOpenSaveDialog comdlg32:GetOpenFileNameW", kWideRoutine.Text},
    {kMarkov, "pdOpenSaveDialog comdlg32:GetSaveFileNameW", kWideRoutine.Text},
    {kMarkov, "pdOpenSaveDialog kernel32:lstrlenW", kWideRoutine.Text},
    // a routine of Windows 2000, later than the catalogue
    {kUsb, "Transparent User32:SetLayeredWindowAttributes", kNotCatalogued.Text},
    {kUsb, "RegionFromBitmap user32:SetLayeredWindowAttributes", kNotCatalogued.Text},
};

// How many catalogued Declares come back the same, and the differences.
struct Tally {
    int Same = 0;
    int Total = 0;
    std::vector<std::string> Differences;

    void Add(bool same, const std::string& difference) {
        ++Total;
        if (same)
            ++Same;
        else
            Differences.push_back(difference);
    }
    void Print(std::string_view what) const {
        std::cout << "catalogued Declares " << what << ": " << Same << " of " << Total
                  << " with the same routine, library, parameter count and name where it is the export's\n";
        for (const std::string& difference : Differences) std::cout << "  " << difference << "\n";
    }
    std::string Since(const Tally& before) const {
        return std::to_string(Same - before.Same) + " of " + std::to_string(Total - before.Total);
    }
};

// The Declare statements of a rebuilt file; forms' and classes' carry "Private ".
std::vector<ParsedDeclare> RebuiltDeclares(const std::string& bytes) {
    std::vector<ParsedDeclare> declares;
    for (const std::string& line : TextLines(bytes))
        if (auto parsed = ParseDeclare(line)) declares.push_back(std::move(*parsed));
    return declares;
}

TEST_F(CorpusTest, CataloguedDeclaresComeBackAsTheProgramDeclaresThem) {
    CorpusExceptions exceptions(kDifferences);
    Tally lookedUp;
    Tally rebuilt;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const Tally lookedUpBefore = lookedUp, rebuiltBefore = rebuilt;
        std::optional<testrun::ExtractionResult> run;
        if (program.Mode == "P-code") {
            run = testrun::ExtractFile(program.ExePath);
            ASSERT_EQ(run->Status, 0);
        }
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        std::vector<std::string> sources;
        for (const OriginalObject& object : original.Objects) sources.push_back(object.SourcePath);
        for (const OriginalObject& object : original.Objects) {
            std::vector<ParsedDeclare> rebuiltDeclares;
            if (run) {
                const auto file = run->Files.find(object.Name + RebuiltExtension(object.Kind));
                if (file != run->Files.end()) rebuiltDeclares = RebuiltDeclares(file->second);
            }
            for (const SourceDeclare& declare : SourceDeclares(object.SourcePath)) {
                if (!CatalogueOf(declare.Library)) continue;
                const std::string where = object.Name + " " + declare.Library + ":" + declare.Routine;
                SCOPED_TRACE(where);
                const auto own = ParseDeclare(declare.Statement);
                if (!own) {
                    ADD_FAILURE() << "the source's Declare does not parse: " << declare.Statement;
                    continue;
                }
                const std::string answer = DefaultCatalogue().LookupApiDeclare(declare.Library, declare.Routine);
                const Difference difference = Compare(ParseDeclare(answer), *own);
                std::string listed = program.LocalPath + ", " + where + ": " + answer;
                if (difference != Difference::None) {
                    const auto reason = exceptions.ReasonFor(program.LocalPath, where);
                    if (reason) listed += "\n    " + std::string(*reason);
                    if (!reason || KindOf(*reason) != difference)
                        ADD_FAILURE() << "the catalogue answers " << answer << "\n  for " << declare.Statement << "\n  "
                                      << (reason ? "not for the reason given: " + std::string(*reason)
                                                 : std::string("and no reason is given"));
                }
                lookedUp.Add(difference == Difference::None, listed);

                if (!run || declare.Conditional || !IsCalled(declare.Name, sources)) continue;
                const bool same =
                    std::any_of(rebuiltDeclares.begin(), rebuiltDeclares.end(),
                                [&](const ParsedDeclare& d) { return Compare(d, *own) == Difference::None; });
                rebuilt.Add(same, listed);
                if (!same && difference == Difference::None)
                    ADD_FAILURE() << "not in the rebuilt object though the catalogue answers it: " << answer;
            }
        }
        if (lookedUp.Total != lookedUpBefore.Total)
            std::cout << program.LocalPath << ": called and rebuilt " << rebuilt.Since(rebuiltBefore) << ", looked up "
                      << lookedUp.Since(lookedUpBefore) << "\n";
    }
    rebuilt.Print("rebuilt");
    lookedUp.Print("looked up");
    EXPECT_GT(lookedUp.Total, 0);
    exceptions.ExpectEveryEntryUsed();
}

// A Declare statement of a rebuilt file, with or without its scope.
bool IsDeclareStatement(std::string_view line) {
    for (std::string_view scope : {"Private ", "Public "})
        if (line.starts_with(scope)) line.remove_prefix(scope.size());
    return line.starts_with("Declare ");
}

TEST_F(CorpusTest, RebuiltDeclareStatementsAreOnesVb6Reads) {
    int statements = 0;
    ForEachRebuiltSourceOfPcodePrograms([&](const std::string& name, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (!IsDeclareStatement(line)) continue;
            ++statements;
            for (const std::string& fault : vbsyntax::DeclareSyntaxFaults(line))
                ADD_FAILURE() << name << ": " << line << "\n  " << fault;
        }
    });
    std::cout << "Declare statements in rebuilt files: " << statements << "\n";
    EXPECT_GT(statements, 0);
}

}  // namespace
