// Names and project texts of programs built in double-byte code pages (Japanese 932, Chinese 936):
// a trail byte in the ASCII range ("\", "|", "@" ...) belongs to its character, in the rebuilt
// project's identifiers and texts alike, while a file name holds one "_" for each such character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DoubleByteCharacters.h"
#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/SafeFileNames.h"
#include "sourcefiles/VbNames.h"
#include "tests/ExtractionRun.h"
#include "tests/support/GoldenTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;

namespace {

// Shift-JIS "ソ" and "表", both ending in "\"; GBK pairs ending in "\" and "|".
const std::string kSo = "\x83\x5C";
const std::string kHyo = "\x95\x5C";
const std::string kGbkBackslash = "\x81\x5C";
const std::string kGbkBar = "\x81\x7C";

bool Holds(const std::string& text, const std::string& line) { return text.find(line + "\r\n") != std::string::npos; }

testrun::ExtractionResult ExtractInCodePage(const TargetSpec& spec, int codePage) {
    return testrun::Extract(
        BuildTarget(spec).bytes, "target.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.CodePage = codePage; });
}

TEST(DoubleByteNames, AnIdentifierKeepsEachPairOfItsCodePageWhole) {
    struct Case {
        int CodePage;
        std::string Name, Identifier;
    };
    const Case cases[] = {
        {932, "frm" + kSo + kHyo, "frm" + kSo + kHyo},
        {932, "\x83@|", "\x83@_"},  // the pair ends after one trail byte
        {932, "\xE0\x7C\xFC\x40", "\xE0\x7C\xFC\x40"},
        {932, "\xB1\x5C", "\xB1_"},  // a half-width katakana is one byte: its "\" stands alone
        {932, "A\x83", "A_"},        // a lead byte with nothing after it is no letter
        {932, "\x83\"x", "__x"},     // nor does a quote, a line end or 0x7F end a pair
        {932, "\x83\r\n\x83\x7F", "_____"},
        {936, kGbkBackslash + kGbkBar, kGbkBackslash + kGbkBar},
        {936, "\xB1\x5C\\", "\xB1\x5C_"},  // a lead byte of GBK; the "\" after the pair stands alone
        {936, "\xFE\x40\xFF\x5C", "\xFE\x40__"},
        {949, "\xB0\x5C", "\xB0\x5C"},
        {950, "\xA5\x5C", "\xA5\x5C"},     // Big5 "功"
        {1252, kSo + kGbkBar, "\x83___"},  // single-byte code pages: every byte is a character, only letters kept
        {1251, kHyo, "__"},
    };
    for (const Case& c : cases) EXPECT_EQ(redere6::VbIdentifier(c.Name, c.CodePage), c.Identifier) << c.CodePage;
    EXPECT_EQ(redere6::VbNameLine("m" + kSo + "\"", 932), "Attribute VB_Name = \"m" + kSo + "_\"");
    // A library class keeps the dot between its library and its class, and only that one.
    EXPECT_EQ(redere6::VbClassName("Lib" + kSo + ".Tree" + kHyo, 932), "Lib" + kSo + ".Tree" + kHyo);
    EXPECT_EQ(redere6::VbClassName("A:B.C.D E", 1252), "A_B.C_D_E");
    EXPECT_EQ(redere6::VbClassName("Shell \"x\"", 1252), "Shell__x_");
    EXPECT_EQ(redere6::CharacterLength("\x83", 0, 932), 1u) << "nothing is read past the name";
}

// A file stem holds one "_" for each character outside [A-Za-z0-9_], a double-byte character
// included, whatever its trail byte.
TEST(DoubleByteNames, AFileStemHoldsOneUnderscorePerCharacter) {
    struct Case {
        int CodePage;
        std::string Name, Stem;
    };
    const Case cases[] = {
        {932,
         "\x8B\x43\x8F\xDB\x92\xA1"
         "1km",
         "___1km"},                                                            // 気象庁1km
        {932, "FRICS\x83\x66\x81\x5B\x83\x5E\x8F\x88\x97\x9D", "FRICS_____"},  // FRICSデータ処理
        {932,
         "\xB1\x5C"
         "A\x83",
         "__A_"},  // a half-width katakana and a lone lead byte are one byte each
        {936,
         "\xD6\xD0\xCE\xC4"
         "v2",
         "__v2"},
        {949,
         "\xC7\xD1\xB1\xDB"
         "x",
         "__x"},
        {950,
         "\xA4\xA4\xA4\xE5"
         "\xA5\x5C",
         "___"},
        {1252, "\x8B\x43\xE9t\xE9", "_C_t_"},  // single-byte code pages: every byte is a character
        {932, "", "_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redere6::CleanNameStem(c.Name, redere6::SafeFileNames::kMaxStem, c.CodePage), c.Stem) << c.CodePage;
    std::string many;
    for (int i = 0; i < 70; ++i) many += kSo;
    EXPECT_EQ(redere6::CleanNameStem(many, redere6::SafeFileNames::kMaxStem, 932), std::string(64, '_'))
        << "the bound counts the stem's bytes";
}

// The names of one double-byte build and the file stems ruling them: each character outside
// [A-Za-z0-9_] becomes one "_" there.
struct NamedBuild {
    int CodePage;
    std::string Form, Module, Class;
    std::string FormStem, ModuleStem, ClassStem;
};

TEST(DoubleByteNames, ProjectBeginAndVbNameLinesKeepEveryCharacter) {
    const NamedBuild builds[] = {
        {932, "frm" + kSo + kHyo, "mod" + kHyo + "|", "cls\x83\x7C", "frm__", "mod__", "cls_"},
        {936, "frm" + kGbkBackslash + kGbkBar, "mod\x81\x40", "cls\xB1\x5C", "frm__", "mod_", "cls_"},
    };
    for (const NamedBuild& b : builds) {
        SCOPED_TRACE(b.CodePage);
        TargetSpec spec = MakeSampleTargetSpec();
        spec.objects[0].name = spec.guiForms[0].name = b.Form;  // frmMain
        spec.objects[2].name = b.Module;                        // modMain
        spec.objects[3].name = b.Class;                         // clsCounter
        spec.startup = StartupSpec::Form(b.Form);
        const auto result = ExtractInCodePage(spec, b.CodePage);
        ASSERT_EQ(result.Status, 0);
        const std::string module = b.CodePage == 932 ? "mod" + kHyo + "_" : b.Module;  // a lone "|" is no character

        const std::string& project = result.Files.at("target.vbp");
        EXPECT_TRUE(Holds(project, "Form=" + b.FormStem + ".frm")) << project;
        EXPECT_TRUE(Holds(project, "Module=" + module + "; " + b.ModuleStem + ".bas")) << project;
        EXPECT_TRUE(Holds(project, "Class=" + b.Class + "; " + b.ClassStem + ".cls")) << project;
        EXPECT_TRUE(Holds(project, "Startup=\"" + b.Form + "\"")) << project;

        const std::string& form = result.Files.at(b.FormStem + ".frm");
        EXPECT_TRUE(Holds(form, "Begin VB.Form " + b.Form)) << form;
        EXPECT_TRUE(Holds(form, "Attribute VB_Name = \"" + b.Form + "\"")) << form;
        EXPECT_TRUE(Holds(result.Files.at(b.ModuleStem + ".bas"), "Attribute VB_Name = \"" + module + "\""));
        EXPECT_TRUE(Holds(result.Files.at(b.ClassStem + ".cls"), "Attribute VB_Name = \"" + b.Class + "\""));
    }
}

// A control's Begin line and its handler's head, an external control's class and a class's method
// head are cleaned in the run's code page too.
TEST(DoubleByteNames, ControlClassAndMethodNamesKeepEachPairWhole) {
    TargetSpec spec = HandlersAndProceduresSpec("frmMain", "cmd" + kSo, "clsThing", "Do" + kHyo);
    spec.guiForms[0].stream->controls.push_back({.name = "tvw" + kHyo,
                                                 .kind = controlkind::External,
                                                 .externalClass = "Lib" + kSo + ".Tree" + kHyo,
                                                 .externalData = {0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}});
    const auto result = ExtractInCodePage(spec, 932);
    ASSERT_EQ(result.Status, 0);
    const std::string& form = result.Files.at("frmMain.frm");
    EXPECT_TRUE(Holds(form, "    Begin VB.CommandButton cmd" + kSo)) << form;
    EXPECT_TRUE(Holds(form, "    Begin Lib" + kSo + ".Tree" + kHyo + " tvw" + kHyo)) << form;
    EXPECT_TRUE(Holds(form, "Private Sub cmd" + kSo + "_Click()")) << form;
    EXPECT_TRUE(Holds(result.Files.at("clsThing.cls"), "Public Sub Do" + kHyo + "()"));
}

// The four texts after the VB header are text of the target's code page; only a control byte in the
// executable's name tells they are none.
TEST(DoubleByteNames, ProjectTextsOfADoubleByteBuildAreKept) {
    struct Case {
        int CodePage;
        std::string Exe, Title, HelpFile, ProjectName;
    };
    const Case cases[] = {
        {932, kSo + kHyo, "T" + kHyo, kSo + ".hlp", "P" + kSo + kHyo},
        {936, kGbkBackslash + kGbkBar, "T" + kGbkBar, kGbkBackslash + ".hlp", "P" + kGbkBackslash + kGbkBar},
        {1252, "Caf\xE9\x7F", "Men\xFC", "", "Gr\xFC\xDF"},  // 127 is no control byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CodePage);
        TargetSpec spec = MakeSampleTargetSpec();
        spec.exeName = c.Exe;
        spec.title = c.Title;
        spec.helpFile = c.HelpFile;
        spec.projectName = c.ProjectName;
        const auto result = ExtractInCodePage(spec, c.CodePage);
        ASSERT_EQ(result.Status, 0);
        const std::string& project = result.Files.at("target.vbp");
        EXPECT_TRUE(Holds(project, "Name=\"" + c.ProjectName + "\"")) << project;
        EXPECT_TRUE(Holds(project, "Title=\"" + c.Title + "\"")) << project;
        EXPECT_TRUE(Holds(project, "HelpFile=\"" + c.HelpFile + "\"")) << project;
    }

    TargetSpec spec = MakeSampleTargetSpec();
    spec.exeName = "Sam\x1Fple";
    const std::string project = ExtractInCodePage(spec, 932).Files.at("target.vbp");
    for (const char* line : {"Name=\"(INVALID)\"", "Title=\"(INVALID)\"", "HelpFile=\"(INVALID)\""})
        EXPECT_TRUE(Holds(project, line)) << project;
}

}  // namespace
