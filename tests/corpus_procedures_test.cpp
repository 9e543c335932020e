// For every P-code program of the corpus, the rebuilt forms, modules and classes hold one stub
// per procedure of the original source, named and typed as far as the program keeps it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string_view>

#include "target/run/RunExtraction.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace redere6;
using namespace testcorpus;

namespace {

struct RebuiltProcedure {
    std::string Line;
    bool Function = false;
    std::string PublicName;  // empty unless the stub carries the program's own name
};

std::vector<RebuiltProcedure> RebuiltProcedures(const std::string& file) {
    static const std::regex head(
        R"(^(Public |Private | )?(Sub|Function|Property Get|Property Let|Property Set|Proc) (.+)$)");
    static const std::regex named(
        R"(^Public (Sub|Function|Property Get|Property Let|Property Set) ([^( ]+)\((?:ByVal vNewValue As Variant)?\)$)");
    static const std::regex numberedSlot(R"(^Sub \w+_Event\d+\( \)$)");
    std::vector<RebuiltProcedure> procedures;
    for (const std::string& line : TextLines(file)) {
        std::smatch match;
        if (!std::regex_match(line, match, head) || std::regex_match(line, numberedSlot)) continue;
        RebuiltProcedure procedure{line, match[2] == "Function" || match[2] == "Property Get", ""};
        if (std::regex_match(line, match, named)) procedure.PublicName = match[2];
        procedures.push_back(procedure);
    }
    return procedures;
}

// Differences between a source and its rebuilt stubs that hold for every program:
// - A Function of a standard module or a form that returns a Long, a String or an object leaves
//   it in the frame and ends like a Sub: its stub reads Sub. Public procedures of classes, which
//   return through the call's result, are told apart as Function (or Property Get) or Sub.
// - Private procedures keep no name in the program: their stubs are named Proc_h + address.
// - A library control's handlers are numbered Proc stubs while its library names none of its events.
// - A WithEvents variable's or an implemented interface's handler is written once, among the
//   object's public methods ("Public Sub sysmenu_MenuClick()"); a numbered stub is not counted.

// Why an object has fewer stubs than its source has procedures.
constexpr std::string_view kConditional = "procedures inside #If blocks are compiled or not by the project's constants";

// Every object of a program with a procedure that has no stub, with the reason.
constexpr CorpusException kExceptions[] = {
    {"badcodes-vb6/AddressOMatic/AddressOMatic.exe", "MErrors", kConditional},
    {"badcodes-vb6/TBezier/TBezier.exe", "MBytes", kConditional},
    {"badcodes-vb6/TBezier/TBezier.exe", "MErrors", kConditional},
    {"badcodes-vb6/TBezier/TBezier.exe", "MUtility", kConditional},
    {"badcodes-vb6/TSplit2/TSplit2.exe", "MBytes", kConditional},
    {"badcodes-vb6/TSplit2/TSplit2.exe", "MErrors", kConditional},
    {"badcodes-vb6/TSplit2/TSplit2.exe", "MUtility", kConditional},
};

TEST_F(CorpusTest, EveryProcedureOfEveryObjectHasItsStub) {
    int objects = 0;
    CorpusExceptions exceptions(kExceptions);
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 1});
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const std::string title = program.ExePath.substr(program.ExePath.find_last_of('/') + 1);
        const std::string report = run.Files.at(redere6::TargetBaseNameOf(title) + ".txt");
        EXPECT_EQ(report.find("INVALID CODE FLOW"), std::string::npos);

        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        for (const OriginalObject& object : original.Objects) {
            SCOPED_TRACE(object.Name);
            const auto rebuiltFile = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            ASSERT_NE(rebuiltFile, run.Files.end());
            EXPECT_NE(rebuiltFile->second.find("Attribute VB_Name = \"" + object.Name + "\"\r\n"), std::string::npos);
            const auto rebuilt = RebuiltProcedures(rebuiltFile->second);
            const auto source = SourceProcedures(object.SourcePath);
            const auto conditional =
                std::count_if(source.begin(), source.end(), [](const auto& p) { return p.Conditional; });
            // Only an object in the table may lack stubs, and only those of its #If procedures.
            const auto excused = [&] { return exceptions.Covers(program.LocalPath, object.Name, kConditional); };
            if (rebuilt.size() != source.size() && !excused())
                ADD_FAILURE() << rebuilt.size() << " stubs for " << source.size() << " procedures";
            EXPECT_GE(rebuilt.size(), source.size() - static_cast<std::size_t>(conditional));
            EXPECT_LE(rebuilt.size(), source.size());
            ++objects;
            if (object.Kind != "Class") continue;

            // Each public name with as many Function stubs as the source has value-returning
            // procedures of that name (a Property Get and its Let share one name).
            std::map<std::string, std::pair<int, int>> rebuiltByName;  // name -> functions, subs
            for (const auto& procedure : rebuilt)
                if (!procedure.PublicName.empty())
                    (procedure.Function ? rebuiltByName[procedure.PublicName].first
                                        : rebuiltByName[procedure.PublicName].second)++;
            std::map<std::string, std::pair<int, int>> sourceByName;
            for (const auto& procedure : source)
                (procedure.ReturnsValue() ? sourceByName[procedure.Name].first : sourceByName[procedure.Name].second)++;
            for (const auto& [name, counts] : rebuiltByName) EXPECT_EQ(sourceByName[name], counts) << name;
            for (const auto& procedure : source) {
                const bool isPublic = procedure.Scope.empty() || procedure.Scope == "Public";
                const auto missing = [&](bool found) { return !found && !(procedure.Conditional && excused()); };
                if (isPublic && missing(rebuiltByName.count(procedure.Name) != 0))
                    ADD_FAILURE() << "no stub: " << procedure.Name;
                if (procedure.Name.rfind("Class_", 0) == 0 &&
                    missing(rebuiltFile->second.find("Private Sub " + procedure.Name + "()\r\n") != std::string::npos))
                    ADD_FAILURE() << "no stub: " << procedure.Name;
            }
        }
    }
    EXPECT_GT(objects, 0);
    exceptions.ExpectEveryEntryUsed();
}

}  // namespace
