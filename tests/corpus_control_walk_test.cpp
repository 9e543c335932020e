// The control-tree walk on every real program of the shared corpus: every form reaches its
// end-of-form marker, and every control of the rebuilt form files has one Begin and one End line.
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <string_view>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace testcorpus;

namespace {

bool IsFormKindFile(const std::string& path) {
    for (const std::string_view extension : {".frm", ".ctl", ".pag", ".dob"})
        if (path.size() > extension.size() && path.ends_with(extension)) return true;
    return false;
}

// The figures of one rebuilt form file: its controls by whether their reader exists.
struct TreeFigures {
    int Begins = 0;
    int Ends = 0;
    int Read = 0;
    int Skipped = 0;
};

TreeFigures FiguresOf(const std::string& file) {
    TreeFigures figures;
    bool first = true;
    for (const std::string& line : TextLines(file)) {
        const std::string_view text = std::string_view(line).substr(
            line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        if (text.starts_with("Begin ") && !text.starts_with("BeginProperty")) {
            ++figures.Begins;
            if (first) {
                first = false;
                continue;
            }
            if (text.starts_with("Begin VB.Label ") || text.starts_with("Begin VB.Menu "))
                ++figures.Read;
            else
                ++figures.Skipped;
        } else if (text == "End") {
            ++figures.Ends;
        }
    }
    return figures;
}

TEST_F(CorpusTest, EveryFormIsWalkedToItsEndWithOneEndPerBegin) {
    std::cout << std::left << std::setw(64) << "program"
              << " forms controls read skipped result\n";
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative()) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        EXPECT_EQ(run.Status, 0) << run.Window.Error.Text;
        int forms = 0;
        TreeFigures total;
        for (const auto& [path, content] : run.Files) {
            if (!IsFormKindFile(path)) continue;
            SCOPED_TRACE(path);
            const TreeFigures figures = FiguresOf(content);
            // A form file's own Begin is closed by its End line before the attributes.
            EXPECT_EQ(figures.Begins, figures.Ends);
            ++forms;
            total.Read += figures.Read;
            total.Skipped += figures.Skipped;
        }
        std::cout << std::setw(64) << program.LocalPath << " " << std::setw(5) << forms << " " << std::setw(8)
                  << total.Read + total.Skipped << " " << std::setw(4) << total.Read << " " << std::setw(7)
                  << total.Skipped << " " << (run.Status == 0 ? "Done" : "Error #" + std::to_string(run.Status))
                  << "\n";
    }
}

}  // namespace
