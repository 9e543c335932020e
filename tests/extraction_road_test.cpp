// The road of a run over synthetic targets: what each step leaves in the window and the files.
#include <gtest/gtest.h>

#include "platform/store/MemoryFileStore.h"
#include "shell/model/WindowStates.h"
#include "sourcefiles/OutputFolder.h"
#include "target/read/ObjectTable.h"
#include "target/run/RunExtraction.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using testrun::Extract;

namespace {

// With the optional version resource removed, each report field that would be read from it prints
// "No data available". The report is checked by line position, so any change to the report's line
// order moves these indexes.
TEST(ExtractionRoad, WithoutVersionResourceTheProjectDataSaysNoData) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.version.reset();
    const auto result = Extract(spec, "target.exe");
    ASSERT_EQ(result.Status, 0);
    const auto report = TextLines(result.Files.at("target.txt"));
    EXPECT_EQ(report[3], "Comments: No data available");
    EXPECT_EQ(report[15], "Project Name: No data available");
    EXPECT_EQ(report[16], "Disc File Name: No data available");
    // Project Description is the one field here that prints an empty value after its label rather
    // than "No data available".
    EXPECT_EQ(report[18], "Project Description: ");
    EXPECT_EQ(result.Window.Panel.Comments, "") << "the panel stays empty";
    // Without the Type= line, the references come first.
    const std::vector<std::string> project{
        "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#"
        "C:\\WINDOWS\\system32\\stdole2.tlb#OLE Automation",
        "CompilationType=-1",
        "Class=clsCounter; clsCounter.cls",
        "Module=modMain; modMain.bas",
        "Form=frmAbout.frm",
        "Form=frmMain.frm",
        "Startup=\"Sub Main\"",
        " "};
    // The whole project file is compared line by line. Startup names Sub Main, the CompilationType
    // is -1, and the final " " is the file's trailing blank line.
    EXPECT_EQ(TextLines(result.Files.at("target.vbp")), project);
}

// Turning P-code off makes the panel report Native Code. The module and class files are still
// written, but only as the bare templates checked below.
TEST(ExtractionRoad, NativeCodeHasNoModulePassButAFileForEveryProjectLine) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.pcode = false;
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Window.Panel.CodeType, "Native Code");
    // Each file as the IDE holds an empty one of its kind.
    ASSERT_TRUE(result.Files.count("modMain.bas"));
    // This compares raw bytes rather than TextLines, so the CRLF ending of the single VB_Name line
    // is checked as well.
    EXPECT_EQ(result.Files.at("modMain.bas"), "Attribute VB_Name = \"modMain\"\r\n");
    ASSERT_TRUE(result.Files.count("clsCounter.cls"));
    EXPECT_EQ(TextLines(result.Files.at("clsCounter.cls")),
              (std::vector<std::string>{
                  "VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "  Persistable = 0  'NotPersistable",
                  "  DataBindingBehavior = 0  'vbNone", "  DataSourceBehavior  = 0  'vbNone",
                  "  MTSTransactionMode  = 0  'NotAnMTSObject", "END", "Attribute VB_Name = \"clsCounter\"",
                  "Attribute VB_GlobalNameSpace = False", "Attribute VB_Creatable = True",
                  "Attribute VB_PredeclaredId = False", "Attribute VB_Exposed = False"}));
    EXPECT_TRUE(result.Files.count("frmMain.frm"));
    // This caption is the same one the form-less run expects further down, so neither the code
    // type nor the form table changes it.
    EXPECT_EQ(result.Window.Done.Caption, "Extraction Complete2_2");
    // The native run writes CompilationType=0, where the first test's run wrote -1.
    EXPECT_NE(result.Files.at("target.vbp").find("CompilationType=0\r\n"), std::string::npos);
}

// Clearing guiForms drops the form file, but the module file is still written, so the module pass
// runs on its own.
TEST(ExtractionRoad, NoFormTableEntryStillRunsTheModulePass) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.guiForms.clear();
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_FALSE(result.Files.count("frmMain.frm"));
    EXPECT_TRUE(result.Files.count("modMain.bas"));
    EXPECT_EQ(result.Window.Done.Caption, "Extraction Complete2_2");
}

// Setting oleSelfRegister in the version resource makes "Type=OleExe" the first project line.
// rfind with position 0 returns 0 only when the AppType text starts with "ActiveX EXE;".
TEST(ExtractionRoad, ActiveXExeIsTypedFromItsVersionResource) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.version->oleSelfRegister = true;
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(TextLines(result.Files.at("target.vbp")).front(), "Type=OleExe");
    EXPECT_EQ(result.Window.Panel.AppType.rfind("ActiveX EXE;", 0), 0u);
}

// A form startup object shows in the panel as its name plus " [FRM]" and is quoted on the Startup=
// line.
TEST(ExtractionRoad, StartupFormIsNamedInTheProjectAndPanel) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.startup = StartupSpec::Form("frmAbout");
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Window.Panel.SUM, "frmAbout [FRM]");
    EXPECT_NE(result.Files.at("target.vbp").find("Startup=\"frmAbout\"\r\n"), std::string::npos);
}

// With both the startup spec and the form table empty, the panel shows "(None)" and the project
// file has no Startup= line at all.
TEST(ExtractionRoad, NoStartupObjectMeansNone) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.startup = StartupSpec{};
    spec.guiForms.clear();
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Window.Panel.SUM, "(None)");
    EXPECT_EQ(result.Files.at("target.vbp").find("Startup="), std::string::npos);
}

// Two externals of kind 7 are added. One Declare has a function and one has none, so both printed
// forms of a Declare line are checked.
TEST(ExtractionRoad, PoolsAreSortedAndCounted) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.externals.push_back({.kind = 7, .declare = {"advapi32", "RegCloseKey"}});
    spec.externals.push_back({.kind = 7, .declare = {"shell32", std::nullopt}});
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    // The object pool holds its names in order, then three trailer lines. The count says 4 because
    // only the names are counted: 4 names plus 3 trailer lines makes 7 lines.
    const std::vector<std::string> pool{"clsCounter",        "frmAbout", "frmMain", "modMain", "--End of module list--",
                                        "--Item count: 4--", " "};
    EXPECT_EQ(result.Window.ObjectPool.Lines(), pool);
    const auto& externals = result.Window.ExternalsPool.Lines();
    ASSERT_GE(externals.size(), 3u);
    EXPECT_EQ(externals[externals.size() - 3], "--End of externals list--");
    // The trailer count is the pool size minus its three trailer lines, so this holds whatever
    // number of externals the sample target brings.
    EXPECT_EQ(externals[externals.size() - 2], "--Item count: " + std::to_string(externals.size() - 3) + "--");
    EXPECT_NE(std::find(externals.begin(), externals.end(), "Declare advapi32:RegCloseKey"), externals.end());
    // A Declare without a function prints only "Declare" and the library. One with a function
    // joins library and function with a colon.
    EXPECT_NE(std::find(externals.begin(), externals.end(), "Declare shell32"), externals.end());
    EXPECT_NE(std::find(externals.begin(), externals.end(), "MSVBVM60.DLL"), externals.end());
    // Only the entries before the three trailer lines are checked, since the end marker and count
    // lines are not part of the sorted order.
    EXPECT_TRUE(std::is_sorted(externals.begin(), externals.end() - 3, redere6::LessIgnoringCase));
}

TEST(ExtractionRoad, ModuleAndClassBannersInObjectDetails) {
    // The hook runs before the run starts, so ShowOffsets is already on when the report is written
    // and each banner is followed by an offset line.
    auto optionsOn = [](redere6::Session& session, redere6::MemoryFileStore&) {
        session.Window().Options.ShowOffsets = true;
    };
    const auto result = Extract(BuildTarget(MakeSampleTargetSpec()).bytes, "target.exe", optionsOn);
    ASSERT_EQ(result.Status, 0);
    const auto report = result.Files.at("target.txt");
    const std::string rule(58, '=');
    // The MODULE banner has a blank line between it and its offset line, while the CLASS banner
    // below goes straight to its offset.
    EXPECT_NE(report.find(" \r\n" + rule + "\r\n----------Begin MODULE----------\r\n \r\n(Offset d/h: "),
              std::string::npos);
    EXPECT_NE(report.find(" \r\n" + rule + "\r\n----------Begin CLASS----------\r\n(Offset d/h: "), std::string::npos);
    // The end banners are matched exactly as written, with their own dash count, a blank line
    // before them and the 58-character rule after.
    EXPECT_NE(report.find(" \r\n----------End CLASS---------\r\n" + rule + "\r\n"), std::string::npos);
    EXPECT_NE(report.find(" \r\n----------End FORM---------\r\n" + rule + "\r\n"), std::string::npos);
}

// The context is built by hand here so ctx.Model can be read after RunExtraction returns.
// Procedure index 0 is not checked.
TEST(ExtractionRoad, MethodScopesFollowTheObjectStyle) {
    TargetSpec spec = MakeSampleTargetSpec();
    BuiltTarget built = BuildTarget(spec);
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::WindowModel window = redere6::NewWindowModel();
    redere6::RunContext ctx(window, window.Options, files);
    ctx.Image = redere6::TargetImage(built.bytes);
    ctx.Paths.TargetFileTitle = "target.exe";
    ctx.Paths.TargetPath = "target.exe";
    redere6::RunExtraction(ctx);
    ASSERT_EQ(ctx.ErrorStatus, 0);
    const auto& form = ctx.Model.ObjectRecords[0];     // frmMain: an unnamed method, then Refresh
    const auto& counter = ctx.Model.ObjectRecords[3];  // clsCounter: Increment, Value, an unnamed one
    // frmMain's unnamed method gets an empty scope, while clsCounter's unnamed one gets "Private",
    // so the scope text depends on the kind of object.
    EXPECT_EQ(form.Procedures[1].Scope, "");
    EXPECT_EQ(form.Procedures[2].Name, "Refresh");
    EXPECT_EQ(form.Procedures[2].Scope, "Public");
    EXPECT_EQ(counter.Procedures[1].Name, "Increment");
    EXPECT_EQ(counter.Procedures[3].Scope, "Private");
    ASSERT_FALSE(ctx.Model.FormData.empty());
    EXPECT_EQ(ctx.Model.FormData[0].Name, "frmMain");
    // The first FormData entry is frmMain with kind 13, and its position in the image is expected
    // to be set to something nonzero.
    EXPECT_EQ(ctx.Model.FormData[0].Kind, 13u);
    EXPECT_NE(ctx.Model.FormData[0].Position, 0u);
}

TEST(ExtractionRoad, ObjectTypeFlagsMapToTheirKind) {
    // Each pair is a raw type-flags value and the canonical value expected from it. The last pair
    // expects the raw value back unchanged.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0x180A3, 0x18083},  {0x180E3, 0x18083}, {0x1DA843, 0x1DA003},   {0x118023, 0x118003},
        {0x18023, 0x118003}, {0x18061, 0x18001}, {0x1018003, 0x1018083}, {0x12345, 0x12345}};
    for (const auto& [raw, canonical] : cases) EXPECT_EQ(redere6::CanonicalType(raw), canonical) << std::hex << raw;
}

// The base name drops the extension and is made a file name as any name from the target is.
TEST(ExtractionRoad, TargetBaseNameDropsAnExtensionAndKeepsWordBytesOnly) {
    // The cases show the rules. Only a ".exe" ending is dropped, so "x.ex" keeps its dot as "_". A
    // name that is only ".exe" keeps it, giving "_exe". Each other byte that is not a letter or
    // digit becomes one "_", so "..\\..\\evil" gives six underscores before "evil". "con" gains a
    // trailing "_". A 70-character name is cut to 64.
    const std::pair<std::string, std::string> cases[] = {{"AddressOMatic.exe", "AddressOMatic"},
                                                         {"a.exe", "a"},
                                                         {"x.ex", "x_ex"},
                                                         {".exe", "_exe"},
                                                         {"name", "name"},
                                                         {"...exe", "__"},
                                                         {"USB Aplication.exe", "USB_Aplication"},
                                                         {"..\\..\\evil.exe", "______evil"},
                                                         {"a\\b\r\n.exe", "a_b__"},
                                                         {"\x83\x5C.exe", "__"},
                                                         {".exe.exe", "_exe"},
                                                         {"con.exe", "con_"},
                                                         {std::string(70, 'x') + ".exe", std::string(64, 'x')}};
    for (const auto& [title, base] : cases) EXPECT_EQ(redere6::TargetBaseNameOf(title), base) << title;
}

// A target's name that keeps no ASCII letter or digit as a file name gives way to the project's
// own name, cleaned in the target's code page by the same rule; where that keeps none either, the
// target's name stays.
TEST(ExtractionRoad, ProjectFilesTakeTheProjectsNameWhereTheTargetsKeepsNoLetter) {
    // One case: the target's title, the project name, the code page the project name is cleaned
    // in, and the base name expected.
    struct NameCase {
        std::string Title, Project;
        int CodePage;
        std::string Base;
    };
    // "코드" is six UTF-8 bytes and cleans to six underscores, so those targets take the project's
    // name. "코드1" keeps a digit and "AddressOMatic" keeps letters, so the target's name wins
    // there. An empty project name, one of underscores only, or one whose code page 949 bytes keep
    // no letter leaves the target's six underscores. In the 949 case that does keep letters, the
    // four leading bytes give two underscores before "Db".
    const NameCase cases[] = {
        {"코드.exe", "Codepp", 1252, "Codepp"},
        {"코드.exe", "Code pp-2", 1252, "Code_pp_2"},
        {"___.exe", "OraDB", 1252, "OraDB"},
        {"코드.exe",
         "\xC4\xDA\xB5\xE5"
         "Db",
         949, "__Db"},
        {"코드.exe", "con", 1252, "con_"},
        {"코드.exe", std::string(70, 'P'), 1252, std::string(64, 'P')},
        {"AddressOMatic.exe", "Codepp", 1252, "AddressOMatic"},
        {"코드1.exe", "Codepp", 1252, "______1"},
        {"코드.exe", "", 1252, "______"},
        {"코드.exe", "\xC4\xDA\xB5\xE5", 949, "______"},
        {"코드.exe", "___", 1252, "______"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(redere6::ProjectFilesBaseName(c.Title, c.Project, c.CodePage), c.Base) << c.Title << " " << c.Project;
}

// IDCOption 1 adds an .idc file to the outputs. The project-level files take the project's name,
// while form and module files keep their object names.
TEST(ExtractionRoad, ATargetNamedInAnotherScriptNamesItsProjectFilesAfterTheProject) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.projectName = "Codepp";
    const auto result =
        Extract(BuildTarget(spec).bytes, "코드.exe",
                [](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.IDCOption = 1; });
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    // Only the output files are renamed: the folder is still named after the target's title,
    // letters and all.
    EXPECT_EQ(result.Folder, "/app/Extract/코드/") << "the folder keeps its letters";
    for (const char* file : {"Codepp.vbp", "Codepp.txt", "Codepp.idc", "frmMain.frm", "modMain.bas"})
        EXPECT_TRUE(result.Files.count(file)) << file;
    // No file may keep the cleaned target name of six underscores once the project's name has
    // taken over.
    for (const auto& [file, bytes] : result.Files) EXPECT_FALSE(file.starts_with("______")) << file;
    EXPECT_EQ(result.Window.CompositeFiles[0].Tag, "Codepp.vbp");
    // The .idc file's header names the file as renamed, not the target.
    EXPECT_EQ(TextLines(result.Files.at("Codepp.idc")).front(), "//Filename: Codepp.idc");

    // Without a version resource the project's name is not read: the target's name stays.
    spec.version.reset();
    // This reuses the same spec with its version resource removed, so the project's name cannot be
    // read.
    const auto unnamed = Extract(spec, "코드.exe");
    ASSERT_EQ(unnamed.Status, 0) << unnamed.Window.Error.Text;
    for (const char* file : {"______.vbp", "______.txt"}) EXPECT_TRUE(unnamed.Files.count(file)) << file;
}

// A backslash is a character of a file name on this system: such a target is analysed into a
// folder of its own inside Extract/.
TEST(ExtractionRoad, ATargetNamedWithABackslashGetsItsOutputs) {
    // The folder name is cleaned by the same byte rule as the file names: "..\\" gives "___" and
    // "\\..\\" gives "____" around "x" and "evil".
    const auto result = Extract(MakeSampleTargetSpec(), "..\\x\\..\\evil.exe");
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Folder, "/app/Extract/___x____evil/");
    for (const char* file : {"___x____evil.vbp", "___x____evil.txt", "frmMain.frm", "modMain.bas"})
        EXPECT_TRUE(result.Files.count(file)) << file;
    // Every path written during the run must start with the target's own folder.
    for (const std::string& path : result.Written) EXPECT_EQ(path.rfind("/app/Extract/___x____evil/", 0), 0u) << path;
}

TEST(ExtractionRoad, HostileNamesStayInsideTheOutputFolder) {
    TargetSpec spec = MakeSampleTargetSpec();
    // Object names carrying path separators and line breaks are cleaned. Slash, CR and LF each
    // become one "_", so "a/b\r\nc" gives "a_b__c".
    spec.objects[2].name = "..\\..\\evil";
    spec.objects[3].name = "a/b\r\nc";
    spec.startup = StartupSpec::SubMain("..\\..\\evil");
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    EXPECT_TRUE(result.Files.count("______evil.bas"));
    EXPECT_TRUE(result.Files.count("a_b__c.cls"));
    const auto project = result.Files.at("target.vbp");
    // The Module= and Class= lines use the cleaned name both as the object's name and in its file
    // name.
    EXPECT_NE(project.find("Module=______evil; ______evil.bas\r\n"), std::string::npos);
    EXPECT_NE(project.find("Class=a_b__c; a_b__c.cls\r\n"), std::string::npos);
}

TEST(ExtractionRoad, AppTypeNamesKeepTheirIndex) {
    const auto& names = redere6::AppTypeNames();
    // The names are read by index, so these checks pin positions in the table: index 8 must be an
    // empty entry.
    EXPECT_EQ(names[1], "Standard EXE");
    EXPECT_EQ(names[8], "");
    EXPECT_EQ(names[13], "VB Enterprise Edition Controls");
}

}  // namespace
