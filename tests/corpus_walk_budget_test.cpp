// The procedure walks of a run stop at twice the file's length, against procedures that claim
// overlapping code. Real programs walk each byte of their code once at most: every P-code program
// of the corpus stays well below that budget, so none loses a procedure to it.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/CorpusTest.h"

using namespace redere6;
using namespace testcorpus;

namespace {

TEST_F(CorpusTest, EveryProgramWalksLessCodeThanItsFileHolds) {
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || program.IsNegative() || program.IsVb5()) continue;
        SCOPED_TRACE(program.LocalPath);
        MemoryFileStore files;
        SilentBeeper beeper;
        RunObserver observer;
        WindowModel window = NewWindowModel();
        window.Options.ObjectDetailsOption = 1;
        RunContext ctx(window, window.Options, files);
        ASSERT_EQ(ctx.Image.Load(program.ExePath), TargetImage::LoadResult::Loaded);
        ctx.Paths.TargetPath = program.ExePath;
        ctx.Paths.TargetFileTitle = program.ExePath.substr(program.ExePath.find_last_of('/') + 1);
        RunExtraction(ctx);
        ASSERT_EQ(ctx.ErrorStatus, 0);

        const double file = ctx.Image.size();
        const double code = ctx.Model.Pe.Optional.SizeOfCode;
        const double walked = static_cast<double>(ctx.CodeBytesWalked);
        EXPECT_LE(walked, file);
        std::printf("walked %8.0f bytes: %.3f of the file, %.3f of SizeOfCode  %s\n", walked, walked / file,
                    code > 0 ? walked / code : 0.0, program.LocalPath.c_str());
        ++programs;
    }
    EXPECT_GT(programs, 0);
}

}  // namespace
