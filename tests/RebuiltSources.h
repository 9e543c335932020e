#pragma once

// The rebuilt source files of the corpus programs compiled to P-code, line by line, for the tests
// that hold every line of a kind against what the VB6 IDE loads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

namespace testcorpus {

// A form, module, class, user control, property page or user document file.
inline bool IsRebuiltSource(const std::string& name) {
    for (const char* kind : {"Form", "Module", "Class", "UserControl", "PropertyPage", "UserDocument"})
        if (name.ends_with(RebuiltExtension(kind))) return true;
    return false;
}

// Calls each(name, lines) for every rebuilt source file that the extraction of each P-code program
// of the corpus writes.
template <typename Each>
void ForEachRebuiltSourceOfPcodePrograms(Each each) {
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || program.Mode != "P-code") continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0);
        for (const auto& [name, bytes] : run.Files)
            if (IsRebuiltSource(name)) each(name, TextLines(bytes));
    }
}

}  // namespace testcorpus
