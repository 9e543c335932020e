// Every Declare statement of the corpus programs' sources comes back: in the Externals Pool of
// every program, and for P-code programs in the rebuilt file of the object that declares it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "apicatalogue/ApiCatalogue.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"

using namespace redere6;
using namespace testcorpus;

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Why a Declare of a source does not come back.
constexpr std::string_view kConditional = "a Declare inside an #If block is compiled or not by the project's constants";
constexpr std::string_view kNotCalled =
    "a Declare that nothing calls keeps its external-table record but gets no stub in any object: "
    "it comes back in the Externals Pool only";

// Every object of a program with a Declare that does not come back, with the reason.
constexpr CorpusException kExceptions[] = {
    {"badcodes-vb6/Hardcore/Hardcore.exe", "MDeclare", kConditional},
    {"badcodes-vb6/TSysMenu/TSysMenu.exe", "MTestSysMenu", kConditional},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", "CSocketMaster", kNotCalled},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", "modSocketMaster", kNotCalled},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", "eWinDesligar", kNotCalled},
};

// Of the called Declares of P-code programs whose routine the catalogue holds, how many the rebuilt
// objects write as that Declare statement.
struct StatementTally {
    int Written = 0;
    int Held = 0;
    std::string Text() const { return std::to_string(Written) + " of " + std::to_string(Held); }
};

TEST_F(CorpusTest, EveryDeclareComesBackWithItsLibraryAndRoutine) {
    int declares = 0;
    StatementTally total;
    CorpusExceptions exceptions(kExceptions);
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        StatementTally tally;
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0);
        const auto& externals = run.Window.ExternalsPool.Lines();

        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        std::vector<std::string> sources;
        for (const OriginalObject& object : original.Objects) sources.push_back(object.SourcePath);
        for (const OriginalObject& object : original.Objects) {
            SCOPED_TRACE(object.Name);
            const auto rebuilt = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            for (const SourceDeclare& declare : SourceDeclares(object.SourcePath)) {
                const std::string text = declare.Library + ":" + declare.Routine;
                // Whether the table explains why the Declare is missing; only a missing one uses an entry.
                const auto excused = [&](std::string_view reason) {
                    return (reason == kConditional ? declare.Conditional : !IsCalled(declare.Name, sources)) &&
                           exceptions.Covers(program.LocalPath, object.Name, reason);
                };
                // The library is kept as the program spells it, which VB6 does not change.
                const bool inPool = std::any_of(externals.begin(), externals.end(), [&](const std::string& line) {
                    return EqualIgnoringCase(line, "Declare " + text);
                });
                if (!inPool && !excused(kConditional)) ADD_FAILURE() << "not in the Externals Pool: " << text;
                if (program.Mode == "P-code") {
                    // As the catalogue answers it: a Declare statement, or the comment line naming both.
                    const std::string line = DefaultCatalogue().LookupApiDeclare(declare.Library, declare.Routine);
                    const bool inObject =
                        rebuilt != run.Files.end() && rebuilt->second.find(line + "\r\n") != std::string::npos;
                    if (!line.starts_with('\'') && !declare.Conditional && IsCalled(declare.Name, sources)) {
                        ++tally.Held;
                        if (inObject) ++tally.Written;
                    }
                    if (!inObject && !excused(kConditional) && !excused(kNotCalled)) {
                        ASSERT_NE(rebuilt, run.Files.end());
                        ADD_FAILURE() << "not in the rebuilt object: " << text;
                    }
                }
                if (!declare.Conditional) ++declares;
            }
        }
        if (tally.Held > 0)
            std::cout << program.LocalPath << ": called Declares written as statements " << tally.Text()
                      << " the catalogue holds\n";
        total.Written += tally.Written;
        total.Held += tally.Held;
    }
    std::cout << "called Declares written as statements: " << total.Text() << " the catalogue holds\n";
    EXPECT_GT(declares, 0);
    exceptions.ExpectEveryEntryUsed();
}

}  // namespace
