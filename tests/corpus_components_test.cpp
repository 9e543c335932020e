// For every corpus program with its source, the Object lines that name its components: those of
// the rebuilt project file against the original project file's, and those of each rebuilt form
// file against the original form file's. A line is equal when it names the same component (GUID
// and file without regard to case) at the same version; the figures count the equal lines and
// those written byte for byte the same. Every other line is a difference that the table below
// names with its reason.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "target/run/RunExtraction.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/FormFile.h"
#include "tests/corpus/ObjectLines.h"

using namespace testcorpus;

namespace {

constexpr std::string_view kUnknownComponent =
    "not a known component: its type library, which names its GUID and version, is not in the program";
constexpr std::string_view kUnusedComponent =
    "the project names a component that no form uses, and the compiler leaves it out of the program";
constexpr std::string_view kSourceEdited =
    "the source was changed after the build that the corpus holds, and the program is right";

// Each difference, by the object (or "project") and the component's file.
constexpr CorpusException kExceptions[] = {
    {"badcodes-vb6/TSort/TSort.exe", "project LISTBOXPLUS.OCX", kUnknownComponent},
    {"badcodes-vb6/TSort/TSort.exe", "FTestSort LISTBOXPLUS.OCX", kUnknownComponent},
    {"badcodes-vb6/TIcon/TIcon.exe", "project PictureGlass.ocx", kUnusedComponent},
    {"badcodes-vb6/TDictionary/TDictionary.exe", "project mscomctl.ocx", kUnusedComponent},
    {"tannerhelland-vb6-code/Transparency-2D/Transparency.exe", "project COMDLG32.OCX", kUnusedComponent},
    // The program's Form3 holds common controls that the source's Form3 lacks.
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form3 mscomctl.ocx", kSourceEdited},
};

// Whether a difference is of the kind its reason explains: a component the compiler left out is
// missing from the rebuilt file; an unknown component is written with "?" and version 1.0.
bool Explains(std::string_view reason, const ObjectLineDifference& difference) {
    using Kind = ObjectLineDifference::Kind;
    if (reason == kUnusedComponent) return difference.Type == Kind::Missing;
    if (reason == kUnknownComponent)
        return difference.Type == Kind::Different && difference.Rebuilt && difference.Rebuilt->Guid == "?" &&
               difference.Rebuilt->Version == "1.0";
    return reason == kSourceEdited;
}

bool IsFormKind(const std::string& kind) {
    return kind == "Form" || kind == "UserControl" || kind == "PropertyPage" || kind == "UserDocument";
}

// The name of a program's output files.
std::string BaseName(const std::string& path) {
    return redere6::TargetBaseNameOf(path.substr(path.find_last_of('/') + 1));
}

void Print(const char* what, const ObjectLineTally& tally, const char* indent) {
    std::cout << indent << what << " Object lines " << tally.Original << ": equal " << tally.Equal
              << ", written the same way " << tally.Exact << "\n";
}

TEST_F(CorpusTest, RebuiltObjectLinesNameTheOriginalsComponents) {
    ObjectLineTally projects, forms;
    CorpusExceptions exceptions(kExceptions);
    std::vector<std::string> explained, unexplained;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        const auto vbp = run.Files.find(BaseName(program.ExePath) + ".vbp");
        ASSERT_NE(vbp, run.Files.end());

        ObjectLineTally programProject, programForms;
        CompareObjectLines(original.ObjectLines, ObjectValues(vbp->second), "project", programProject);
        for (const OriginalObject& object : original.Objects) {
            if (!IsFormKind(object.Kind)) continue;
            const auto rebuilt = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            if (rebuilt == run.Files.end()) continue;  // counted by the form comparison
            const FormFile source = ParseFormFile(ReadFileBytes(object.SourcePath).value_or(""));
            CompareObjectLines(source.Objects, ObjectValues(rebuilt->second), object.Name, programForms);
        }
        if (programProject.Original + programForms.Original + static_cast<int>(programProject.Differences.size()) +
                static_cast<int>(programForms.Differences.size()) >
            0) {
            std::cout << program.LocalPath << ":\n";
            Print("project", programProject, "  ");
            Print("form", programForms, "  ");
        }
        for (const ObjectLineTally* tally : {&programProject, &programForms})
            for (const ObjectLineDifference& difference : tally->Differences) {
                const std::string line = program.LocalPath + " " + difference.Where + ": " + difference.What;
                const auto reason = exceptions.ReasonFor(program.LocalPath, difference.Where);
                if (reason && Explains(*reason, difference))
                    explained.push_back(line + " -- " + std::string(*reason));
                else
                    unexplained.push_back(line);
            }
        projects.Add(programProject);
        forms.Add(programForms);
    }
    std::cout << "in total:\n";
    Print("project", projects, "");
    Print("form", forms, "");
    for (const auto& [title, lines] : {std::pair{"differences with their reasons", &explained},
                                       std::pair{"differences without a reason", &unexplained}}) {
        if (lines->empty()) continue;
        std::cout << title << " (" << lines->size() << "):\n";
        for (const std::string& line : *lines) std::cout << "  " << line << "\n";
    }
    EXPECT_GT(projects.Original, 0);
    EXPECT_GT(forms.Original, 0);
    EXPECT_TRUE(unexplained.empty());
    exceptions.ExpectEveryEntryUsed();
}

// The comparer on the originals themselves: every line is read and equals itself byte for byte,
// so a difference above is the rebuilt file's, not the comparer's.
TEST_F(CorpusTest, EveryOriginalObjectLineEqualsItself) {
    ObjectLineTally tally;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        CompareObjectLines(original.ObjectLines, original.ObjectLines, program.LocalPath, tally);
        for (const OriginalObject& object : original.Objects) {
            if (!IsFormKind(object.Kind)) continue;
            const auto bytes = ReadFileBytes(object.SourcePath).value_or("");
            CompareObjectLines(ParseFormFile(bytes).Objects, ObjectValues(bytes), object.SourcePath, tally);
        }
    }
    EXPECT_GT(tally.Original, 0);
    EXPECT_EQ(tally.Exact, tally.Original);
    EXPECT_TRUE(tally.Differences.empty()) << tally.Differences.front().What;
}

}  // namespace
