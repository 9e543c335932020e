// The form-data items of the corpus's scripts: with --idc 2 each script passes a C compiler's
// syntax check, and every Caption, Text and Tag that the original forms write as a quoted text
// stands in a comment of the script, escaped as the script escapes every text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "idc/IdcText.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusScriptRun.h"
#include "tests/CorpusTest.h"
#include "tests/EditedCorpusForms.h"
#include "tests/IdcSyntax.h"
#include "tests/corpus/FormFile.h"

using namespace redere6;
using namespace testcorpus;

namespace {

struct Tally {
    std::size_t Texts = 0;
    std::size_t Found = 0;
    std::size_t InFrx = 0;  // kept in the form's binary file: not written as a text in the form
};

// The quoted Caption, Text and Tag values of the node and of the intrinsic controls below it.
void CollectTexts(const FormNode& node, std::vector<std::string>& texts, Tally& tally) {
    if (!node.Kind.starts_with("VB.")) return;
    for (const auto& [name, value] : node.Properties) {
        if (!SameWithoutCase(name, "Caption") && !SameWithoutCase(name, "Text") && !SameWithoutCase(name, "Tag"))
            continue;
        if (value.Type == FormValue::Kind::FrxReference) ++tally.InFrx;
        if (value.Type == FormValue::Kind::Text && !value.Unterminated) texts.push_back(value.Text);
    }
    for (const FormNode& child : node.Children) CollectTexts(child, texts, tally);
}

bool IsFormKind(const std::string& kind) {
    return kind == "Form" || kind == "UserControl" || kind == "PropertyPage" || kind == "UserDocument";
}

TEST_F(CorpusTest, EveryFormTextStandsInACommentOfAScriptThatPassesTheSyntaxCheck) {
    REQUIRE_C_COMPILER();
    CorpusExceptions edited(kEditedCorpusForms);
    Tally total;
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (!program.HasSource || program.IsNegative() || program.IsVb5()) continue;
        SCOPED_TRACE(program.LocalPath);
        const CorpusScriptRun run(program.ExePath);
        ASSERT_TRUE(run.Loaded());
        EXPECT_EQ(run.Context().ErrorStatus, 0);
        if (run.Context().ErrorStatus != 0) continue;
        const std::string& script = run.Output(".idc");

        Tally tally;
        std::vector<std::string> texts;
        for (const OriginalObject& object : ReadOriginalProject(ProjectFilesOf(program).front()).Objects)
            if (IsFormKind(object.Kind) && !edited.Covers(program.LocalPath, object.Name, kSourceEdited))
                if (const auto bytes = ReadFileBytes(object.SourcePath))
                    CollectTexts(ParseFormFile(*bytes).Root, texts, tally);
        for (const std::string& text : texts) {
            ++tally.Texts;
            if (script.find(", \"" + EscapeText(text) + "\");") != std::string::npos)
                ++tally.Found;
            else
                ADD_FAILURE() << "no comment holds \"" << text << "\"";
        }
        std::printf("%5zu texts, %5zu in comments, %3zu kept in .frx files  %s\n", tally.Texts, tally.Found,
                    tally.InFrx, program.LocalPath.c_str());
        total.Texts += tally.Texts;
        total.Found += tally.Found;
        total.InFrx += tally.InFrx;
        const idcsyntax::SyntaxResult result = idcsyntax::CheckSyntax(script);
        EXPECT_TRUE(result.Passed) << result.Messages.substr(0, 2000);
        ++programs;
    }
    std::printf("%d programs: %zu texts, %zu in comments, %zu kept in .frx files\n", programs, total.Texts, total.Found,
                total.InFrx);
    EXPECT_GT(programs, 0);
}

}  // namespace
