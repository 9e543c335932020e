// The form-data items of the corpus's scripts: with --idc 2 each script passes a C compiler's
// syntax check, and every Caption, Text and Tag that the original forms write as a quoted text
// stands in a comment of the script, escaped as the script escapes every text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "idc/IdcText.h"
#include "platform/Calendar.h"
#include "platform/FileStore.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/IdcSyntax.h"
#include "tests/corpus/FormFile.h"

using namespace redere6;
using namespace testcorpus;

namespace {

// Form files changed after the build that the corpus holds: their texts are not the program's.
constexpr std::string_view kSourceEdited = "the source was changed after the build that the corpus holds";
constexpr CorpusException kEditedForms[] = {
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "MDIForm1", kSourceEdited},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Form1", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmField", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmData", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form1", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form3", kSourceEdited},
};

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
    const FixedCalendar day{std::chrono::year{2026} / 12 / 15};
    CorpusExceptions edited(kEditedForms);
    Tally total;
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (!program.HasSource || program.IsNegative() || program.IsVb5()) continue;
        SCOPED_TRACE(program.LocalPath);
        MemoryFileStore files;
        WindowModel window = NewWindowModel();
        window.Options.ObjectDetailsOption = 1;
        window.Options.IDCOption = 2;
        RunContext ctx(window, window.Options, files);
        ctx.Dates = &day;
        ASSERT_EQ(ctx.Image.Load(program.ExePath), TargetImage::LoadResult::Loaded);
        ctx.Paths.AppFolder = "/app";
        ctx.Paths.TargetPath = program.ExePath;
        ctx.Paths.TargetFileTitle = program.ExePath.substr(program.ExePath.find_last_of('/') + 1);
        RunExtraction(ctx);
        EXPECT_EQ(ctx.ErrorStatus, 0);
        if (ctx.ErrorStatus != 0) continue;
        const std::string& script = files.Files().at(ctx.Paths.OutputFolder() + ctx.Paths.TargetBaseName + ".idc");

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
