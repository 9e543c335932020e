// Every Declare statement of the corpus programs' sources comes back: in the Externals Pool of
// every program, and for P-code programs in the rebuilt file of the object that declares it.
#include <gtest/gtest.h>

#include <algorithm>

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

// Documented differences:
// - A Declare inside an #If block is compiled or not by the project's constants: it is looked
//   for only when it stands outside one.
// - A Declare that nothing calls keeps its external-table record but gets no stub in any
//   object: it comes back in the Externals Pool only.
TEST_F(CorpusTest, EveryDeclareComesBackWithItsLibraryAndRoutine) {
    int declares = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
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
                if (declare.Conditional) continue;
                const std::string text = declare.Library + ":" + declare.Routine;
                // The library is kept as the program spells it, which VB6 does not change.
                EXPECT_TRUE(std::any_of(externals.begin(), externals.end(), [&](const std::string& line) {
                    return EqualIgnoringCase(line, "Declare " + text);
                })) << text;
                if (program.Mode == "P-code" && IsCalled(declare.Name, sources)) {
                    ASSERT_NE(rebuilt, run.Files.end());
                    EXPECT_NE(rebuilt->second.find("'Declare " + text + "\r\n"), std::string::npos) << text;
                }
                ++declares;
            }
        }
    }
    EXPECT_GT(declares, 0);
}

}  // namespace
