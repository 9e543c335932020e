// For every corpus program with its source, each rebuilt UserControl is a container (ControlContainer
// True) exactly when its original is. The figures count the UserControls and the containers.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/FormFile.h"

using namespace testcorpus;

namespace {

// Only the text "-1", VB's True, marks a container; a missing ControlContainer line or any other
// text, such as "0", counts as not a container.
bool IsContainer(const FormFile& file) {
    const FormValue* value = file.Root.Find("ControlContainer");
    return value != nullptr && value->Text == "-1";
}

TEST_F(CorpusTest, EveryUserControlIsAContainerExactlyWhenItsOriginalIs) {
    int userControls = 0;
    int containers = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        std::vector<OriginalObject> controls;
        for (const OriginalObject& object : original.Objects)
            if (object.Kind == "UserControl") controls.push_back(object);
        // Programs whose project lists no UserControl are skipped before extraction, so the
        // extractor runs only where there is something to compare.
        if (controls.empty()) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0);
        for (const OriginalObject& object : controls) {
            SCOPED_TRACE(object.Name);
            const auto source = ReadFileBytes(object.SourcePath);
            const auto rebuilt = run.Files.find(object.Name + ".ctl");
            // A failed ASSERT here ends the whole test, not only this program, so a missing source
            // or rebuilt .ctl stops the check of the programs after it.
            ASSERT_TRUE(source.has_value());
            ASSERT_NE(rebuilt, run.Files.end());
            const bool container = IsContainer(ParseFormFile(*source));
            // Two non-containers agree too; only a mismatch in either direction fails.
            EXPECT_EQ(IsContainer(ParseFormFile(rebuilt->second)), container);
            ++userControls;
            if (container) ++containers;
        }
    }
    std::cout << "UserControls: " << userControls << ", containers among them: " << containers << "\n";
    // This keeps the test from passing with nothing checked when no program has a UserControl.
    EXPECT_GT(userControls, 0);
}

}  // namespace
