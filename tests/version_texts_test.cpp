// The version resource walked by its keys, and its texts in the target's code page.
#include <gtest/gtest.h>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using testrun::Extract;
using testrun::ExtractionResult;

namespace {

// Takes the sample target and sets only the layout of its version resource; the sample spec must
// hold a version, or spec.version-> would be invalid.
TargetSpec WithVersion(VersionLayout layout) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.version->layout = layout;
    return spec;
}

// Sets the window's code page option through the session callback before the run; 0 means none was
// given, as CodePageCase::Given records.
ExtractionResult ExtractWithCodePage(const TargetSpec& spec, int codePage) {
    return Extract(BuildTarget(spec).bytes, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
        session.Window().Options.CodePage = codePage;
    });
}

// Requires CRLF on both sides, so only a whole line matches, and never the file's first line.
bool HasLine(const std::string& file, const std::string& line) {
    return file.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Each test on this fixture runs once with StringFileInfo before VarFileInfo and once after it.
class VersionLayouts : public ::testing::TestWithParam<VersionLayout> {};

TEST_P(VersionLayouts, EveryTextIsFoundWhereverStringFileInfoStands) {
    TargetSpec spec = WithVersion(GetParam());
    VersionInfo& v = *spec.version;
    // After an odd-length value the reader must skip the padding to find the next key. Nine texts
    // are then checked, so a missed alignment shows up in a later field.
    v.comments = "Odd";  // an odd length: the value is followed by padding
    v.legalTrademarks = "TM";
    v.fileDescription = "Sample program";
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    const redere6::ProjectDataPanel& panel = result.Window.Panel;
    EXPECT_EQ(panel.Comments, "Odd");
    EXPECT_EQ(panel.CompanyName, v.companyName);
    EXPECT_EQ(panel.FileDescription, "Sample program");
    EXPECT_EQ(panel.CopyRight, v.legalCopyright);
    EXPECT_EQ(panel.TradeMark, "TM");
    EXPECT_EQ(panel.ProdName, v.productName);
    EXPECT_EQ(panel.FileVersion, v.fileVersion);
    EXPECT_EQ(panel.ProdVersion, v.productVersion);
    EXPECT_EQ(panel.IntName, v.internalName);
    EXPECT_EQ(panel.OrgName, v.originalFilename);
}

// A key the reader does not know, placed before the known strings, must stop the run with status
// 210 rather than be skipped.
TEST_P(VersionLayouts, AnUnknownKeyInTheStringTableIsRefusedWith210) {
    TargetSpec spec = WithVersion(GetParam());
    spec.version->precedingStrings = {{"PrivateBuild", "x"}};
    const ExtractionResult result = Extract(spec);
    EXPECT_EQ(result.Status, 210);
    // Only the first 47 characters are compared, which covers the two-line refusal message.
    EXPECT_EQ(result.Window.Error.Text.substr(0, 47), "Resource Data Not Valid.\r\nPossible Obfuscation.");
}

// Setting the self-register flag in the version resource changes the application type. AppType
// holds parts separated by ';', and only the first is compared.
TEST_P(VersionLayouts, OleSelfRegisterMakesAnActiveXExe) {
    TargetSpec spec = WithVersion(GetParam());
    spec.version->oleSelfRegister = true;
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.Panel.AppType.substr(0, result.Window.Panel.AppType.find(';')), "ActiveX EXE");
}

// The name generator gives each instance a readable suffix in place of an index.
INSTANTIATE_TEST_SUITE_P(VersionResource, VersionLayouts,
                         ::testing::Values(VersionLayout::VarFileInfoFirst, VersionLayout::StringFileInfoFirst),
                         [](const auto& instance) {
                             return instance.param == VersionLayout::VarFileInfoFirst ? "VarFileInfoFirst"
                                                                                      : "StringFileInfoFirst";
                         });

// Overwrites the 16-bit little-endian length of the first string entry with 0x7FF0, which reaches
// past its table. The run must refuse with 210 rather than read on.
TEST(VersionResource, AStringEntryLongerThanItsTableIsRefusedWith210) {
    TargetSpec spec = MakeSampleTargetSpec();
    BuiltTarget built = BuildTarget(spec);
    // firstVersionString is optional in the layout, so this checks that the sample has one before
    // its offset is used.
    ASSERT_TRUE(built.layout.firstVersionString);
    const std::uint32_t first = *built.layout.firstVersionString;
    built.bytes[first] = 0xF0;  // the first entry's length, now past the table's end
    built.bytes[first + 1] = 0x7F;
    EXPECT_EQ(Extract(built.bytes).Status, 210);
}

// One row per case: the VB header LCID, the Translation language, the layout, the company name,
// the code page given from outside, the code page the run must choose, and the bytes expected
// back.
struct CodePageCase {
    const char* Name;
    std::uint32_t VbHeaderLcid;
    std::uint16_t Translation;
    VersionLayout Layout;
    const char* CompanyName;  // UTF-8, as the target holds it in UTF-16
    int Given;                // --codepage / REDERE6_CODEPAGE; 0 when not given
    int CodePage;
    std::string Bytes;  // the company name as it comes back
};

// A given code page wins over the LCID (GivenBeforeLcid). An LCID of 0x804 wins even over texts it
// cannot hold (LcidBeforeTexts, one '?' per character). When LCID and Translation are both 0x409,
// the rows expect a code page that holds the name, or 1252 with '?' for the characters it lacks.
const CodePageCase kCodePageCases[] = {
    {"SimplifiedChineseBuild", 0x804, 0x804, VersionLayout::StringFileInfoFirst, "北京软件", 0, 936,
     "\xB1\xB1\xBE\xA9\xC8\xED\xBC\xFE"},
    {"SimplifiedChineseVb6Layout", 0x804, 0x804, VersionLayout::VarFileInfoFirst, "北京软件", 0, 936,
     "\xB1\xB1\xBE\xA9\xC8\xED\xBC\xFE"},
    {"CyrillicUnderEnglish", 0x409, 0x409, VersionLayout::VarFileInfoFirst, "Ромашка", 0, 1251,
     "\xD0\xEE\xEC\xE0\xF8\xEA\xE0"},
    {"Japanese", 0x411, 0x411, VersionLayout::VarFileInfoFirst, "日本語", 0, 932, "\x93\xFA\x96\x7B\x8C\xEA"},
    {"GreekByTranslation", 0x409, 0x408, VersionLayout::VarFileInfoFirst, "Ελλάδα", 0, 1253,
     "\xC5\xEB\xEB\xDC\xE4\xE1"},
    {"CentralEuropeanUnderEnglish", 0x409, 0x409, VersionLayout::VarFileInfoFirst, "Łódź", 0, 1250, "\xA3\xF3\x64\x9F"},
    {"GermanLcid", 0x407, 0x409, VersionLayout::VarFileInfoFirst, "Müller €", 0, 1252, "M\xFCller \x80"},
    {"LcidBeforeTexts", 0x804, 0x409, VersionLayout::VarFileInfoFirst, "ภาษา", 0, 936, "????"},
    {"GivenBeforeLcid", 0x804, 0x804, VersionLayout::VarFileInfoFirst, "Ромашка", 1251, 1251,
     "\xD0\xEE\xEC\xE0\xF8\xEA\xE0"},
    {"NoCodePageHoldsTheTexts", 0x409, 0x409, VersionLayout::VarFileInfoFirst, "ab日Ж", 0, 1252, "ab??"},
};

class TargetCodePage : public ::testing::TestWithParam<CodePageCase> {};

// The chosen code page must reach the window, the panel, the project file's VersionCompanyName
// line, and the report's Company Name and Code Page lines.
TEST_P(TargetCodePage, VersionTextsComeBackAsBytesOfTheChosenCodePage) {
    const CodePageCase& c = GetParam();
    TargetSpec spec = MakeSampleTargetSpec();
    spec.vbHeaderLcid = c.VbHeaderLcid;
    spec.version->language = c.Translation;
    spec.version->layout = c.Layout;
    spec.version->companyName = c.CompanyName;
    const ExtractionResult result = ExtractWithCodePage(spec, c.Given);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, c.CodePage);
    EXPECT_EQ(result.Window.Panel.CompanyName, c.Bytes);
    EXPECT_TRUE(HasLine(result.Files.at("target.vbp"), "VersionCompanyName=\"" + c.Bytes + "\""));
    const std::string& report = result.Files.at("target.txt");
    EXPECT_TRUE(HasLine(report, "Company Name: " + c.Bytes));
    EXPECT_TRUE(HasLine(report, "Code Page: " + std::to_string(c.CodePage)));
}

INSTANTIATE_TEST_SUITE_P(VersionResource, TargetCodePage, ::testing::ValuesIn(kCodePageCases),
                         [](const auto& instance) { return std::string(instance.param.Name); });

// With varFileInfo off there is no Translation, so the string table's language 0x419 decides, and
// the test expects 1251.
TEST(TargetCodePage, WithoutTranslationTheStringTablesLanguageCounts) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.version->varFileInfo = false;
    spec.version->language = 0x419;
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, 1251);
    EXPECT_EQ(result.Window.Panel.CompanyName, spec.version->companyName);
}

// A title stored as bytes rather than UTF-16 passes through unconverted, even though 936 is
// chosen.
TEST(TargetCodePage, TextsStoredAsBytesStayAsTheyAre) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.vbHeaderLcid = 0x804;
    spec.title = "\xC4\xE3\xBA\xC3";  // GBK bytes of the application title
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, 936);
    EXPECT_EQ(result.Window.Panel.AppTitle, "\xC4\xE3\xBA\xC3");
    EXPECT_TRUE(HasLine(result.Files.at("target.vbp"), "Title=\"\xC4\xE3\xBA\xC3\""));
}

// With no version resource, the VB header LCID alone decides: 0x419 gives 1251 in both the window
// and the report.
TEST(TargetCodePage, ATargetWithoutVersionResourceTakesItsLcidsCodePage) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.version.reset();
    spec.vbHeaderLcid = 0x419;
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, 1251);
    EXPECT_TRUE(HasLine(result.Files.at("target.txt"), "Code Page: 1251"));
}

// One session with several runs: each run chooses its code page again instead of keeping the
// previous one.
TEST(TargetCodePage, EachRunChoosesAfresh) {
    TargetSpec chinese = MakeSampleTargetSpec();
    chinese.vbHeaderLcid = 0x804;
    const TargetSpec english = MakeSampleTargetSpec();
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    ASSERT_EQ(session.ExtractBytes(BuildTarget(chinese).bytes, "a.exe", observer), 0);
    EXPECT_EQ(session.Window().CodePage, 936);
    ASSERT_EQ(session.ExtractBytes(BuildTarget(english).bytes, "b.exe", observer), 0);
    EXPECT_EQ(session.Window().CodePage, 1252);
    // A target refused before its texts are read leaves the default, not the last run's.
    ASSERT_EQ(session.ExtractBytes(BuildTarget(chinese).bytes, "c.exe", observer), 0);
    EXPECT_EQ(session.ExtractBytes({}, "d.exe", observer), 201);
    EXPECT_EQ(session.Window().CodePage, 1252);
}

// REDERE6_CODEPAGE is read during StartUp: it is unset right after, yet it still applies to the
// later run and overrides the 0x804 LCID.
TEST(TargetCodePage, TheEnvironmentGivesItForTheWindowOnly) {
    TargetSpec chinese = MakeSampleTargetSpec();
    chinese.vbHeaderLcid = 0x804;
    chinese.version->companyName = "Ромашка";
    ::setenv("REDERE6_CODEPAGE", "1251", 1);
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    ::unsetenv("REDERE6_CODEPAGE");
    ASSERT_EQ(session.ExtractBytes(BuildTarget(chinese).bytes, "a.exe", observer), 0);
    EXPECT_EQ(session.Window().CodePage, 1251);
    EXPECT_EQ(session.Window().Panel.CompanyName, "\xD0\xEE\xEC\xE0\xF8\xEA\xE0");
    // The command line replaces every option, the code page included.
    session.Window().Options = redere6::RunOptions{};
    ASSERT_EQ(session.ExtractBytes(BuildTarget(chinese).bytes, "a.exe", observer), 0);
    EXPECT_EQ(session.Window().CodePage, 936);
}

}  // namespace
