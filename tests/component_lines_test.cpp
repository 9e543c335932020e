// The external component table and the Object= lines: the project file names each control library
// once, in the reverse of the table's order; each form file names the libraries of its own
// external controls; a library the IDE does not know keeps "?"; the project's own control classes
// and its designers' runtimes get no line; a damaged table ends its reading quietly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/KnownComponents.h"
#include "target/output/Report.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;

namespace {

const std::string kComctlGuid = "831FDD16-0C5C-11d2-A9FC-0000F8754DA1";
const std::string kDialogGuid = "F9043C88-F6F2-101A-A3C9-08002B2F49FB";

ControlSpec External(std::string name, std::string className) {
    return {.name = std::move(name),
            .kind = controlkind::External,
            .externalClass = std::move(className),
            .externalData = {0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}};
}

FormSpec FormWith(std::string name, std::vector<ControlSpec> controls) {
    return {.name = std::move(name), .stream = FormStreamSpec{.controls = std::move(controls)}};
}

// The sample project with a third form, a data report, and external controls: frmMain uses the
// common controls twice, the common dialog, an unknown library and a control class of the project
// itself; frmAbout an ImageList and a class no component names; frmPlain none.
TargetSpec ComponentsSpec() {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects.push_back({.name = "frmPlain", .typeFlags = objecttype::Form});
    spec.objects.push_back({.name = "rptSales", .typeFlags = objecttype::DataReport});
    spec.guiForms = {
        FormWith("frmMain",
                 {External("tbrMain", "MSComctlLib.Toolbar"), External("dlgOpen", "MSComDlg.CommonDialog"),
                  External("imgIcons", "MSComctlLib.ImageList"), External("lstPlus", "ListBoxPlus.XListBoxPlus"),
                  External("mtrLevel", "SampleProject.Meter")}),
        FormWith("frmAbout", {External("imgAbout", "MSComctlLib.ImageList"), External("ctlMystery", "Mystery.Thing")}),
        FormWith("frmPlain", {}),
        {.name = "rptSales", .kind = formkind::Designer, .designerLibrary = "MSDataReportRuntimeLib.DataReport"}};
    spec.components = {
        {.ocxFile = "MSCOMCTL.OCX",
         .className = "MSComctlLib.Toolbar",
         .furtherName = "Toolbar",
         .licenseKey = "9368265E-85FE-11d1-8BE3-0000F8754DA1"},
        {.ocxFile = "COMDLG32.OCX", .className = "MSComDlg.CommonDialog", .furtherName = "CommonDialog"},
        {.ocxFile = "MSCOMCTL.OCX", .className = "MSComctlLib.ImageList", .furtherName = "ImageList"},
        {.ocxFile = "ListBoxPlus.ocx", .className = "ListBoxPlus.XListBoxPlus", .furtherName = "XListBoxPlus"},
        {.ocxFile = "", .className = "SampleProject.Meter", .furtherName = "Meter"},
        {.ocxFile = "C:\\WINDOWS\\system32\\MSDBRPTR.DLL",
         .className = "MSDataReportRuntimeLib.DataReport",
         .furtherName = "DataReport"},
    };
    return spec;
}

std::vector<std::string> ObjectLines(const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(file))
        if (line.rfind("Object", 0) == 0) lines.push_back(line);
    return lines;
}

TEST(ComponentLines, ProjectFileNamesEachControlLibraryOnceInReverseTableOrder) {
    const auto run = testrun::Extract(ComponentsSpec());
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const auto project = TextLines(run.Files.at("target.vbp"));
    ASSERT_GT(project.size(), 8u);
    // After the type line, its three references and the first object's line, as each went in at the
    // third place before the references.
    EXPECT_EQ(std::vector<std::string>(project.begin() + 5, project.begin() + 8),
              (std::vector<std::string>{"Object={?}#1.0#0; ListBoxPlus.ocx",
                                        "Object={" + kDialogGuid + "}#1.2#0; COMDLG32.OCX",
                                        "Object={" + kComctlGuid + "}#2.0#0; MSCOMCTL.OCX"}));
    EXPECT_EQ(ObjectLines(run.Files.at("target.vbp")).size(), 3u) << "no line for the project's own class, none "
                                                                     "for the designer's runtime";

    // Only the third-party library, which the IDE will not find by "{?}", is named in Object Details.
    std::vector<std::string> notFound;
    for (const std::string& line : TextLines(run.Files.at("target.txt")))
        if (line.find("will not find") != std::string::npos) notFound.push_back(line);
    EXPECT_EQ(notFound,
              std::vector<std::string>{"The IDE will not find component ListBoxPlus.ocx: its Object= line holds {?}"});

    const auto& pool = run.Window.ExternalsPool.Lines();
    for (const char* file : {"MSCOMCTL.OCX", "COMDLG32.OCX", "ListBoxPlus.ocx", "C:\\WINDOWS\\system32\\MSDBRPTR.DLL"})
        EXPECT_EQ(std::count(pool.begin(), pool.end(), file), 1) << file;
    EXPECT_EQ(std::count(pool.begin(), pool.end(), ""), 0);
}

TEST(ComponentLines, EachFormFileNamesTheLibrariesOfItsOwnControls) {
    const auto run = testrun::Extract(ComponentsSpec());
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    struct FormCase {
        const char* file;
        std::vector<std::string> objectLines;  // from the second line on
    };
    const FormCase cases[] = {
        // The library first used goes in first: the last used stands first.
        {"frmMain.frm",
         {"Object = \"{?}#1.0#0\"; \"ListBoxPlus.ocx\"", "Object = \"{" + kDialogGuid + "}#1.2#0\"; \"COMDLG32.OCX\"",
          "Object = \"{" + kComctlGuid + "}#2.0#0\"; \"MSCOMCTL.OCX\""}},
        // A library another form used too; a class without a component gets no line.
        {"frmAbout.frm", {"Object = \"{" + kComctlGuid + "}#2.0#0\"; \"MSCOMCTL.OCX\""}},
        {"frmPlain.frm", {}},
    };
    for (const FormCase& form : cases) {
        SCOPED_TRACE(form.file);
        const auto lines = TextLines(run.Files.at(form.file));
        ASSERT_GT(lines.size(), form.objectLines.size() + 1);
        EXPECT_EQ(lines[0], "VERSION 5.00");
        const auto objectsEnd = lines.begin() + static_cast<std::ptrdiff_t>(1 + form.objectLines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, objectsEnd), form.objectLines);
        EXPECT_EQ(ObjectLines(run.Files.at(form.file)).size(), form.objectLines.size());
        EXPECT_EQ(lines[1 + form.objectLines.size()].rfind("Begin VB.Form ", 0), 0u);
    }
    EXPECT_TRUE(ObjectLines(run.Files.at("rptSales.Dsr")).empty());
    // The IDE names a designer by one key, whatever designer it is.
    const auto project = TextLines(run.Files.at("target.vbp"));
    EXPECT_EQ(std::count(project.begin(), project.end(), "Designer=rptSales.Dsr"), 1);
    EXPECT_EQ(std::count_if(project.begin(), project.end(),
                            [](const std::string& line) { return line.rfind("DataReport=", 0) == 0; }),
              0);
}

// The project refers to OLE Automation, and to the runtime library of each designer it holds,
// right after its Type= line, as the IDE writes them: a Data Report brings the Data Formatting
// library too, as its text boxes' DataFormat blocks need it.
TEST(ComponentLines, TheProjectRefersToOleAutomationAndToItsDesignersLibraries) {
    const std::string oleAutomation =
        "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\system32\\stdole2.tlb#OLE "
        "Automation";
    const std::string dataReport =
        "Reference=*\\G{642AC760-AAB4-11D0-8494-00A0C90DC8A9}#1.0#0#C:\\WINDOWS\\system32\\MSDBRPTR.DLL#Microsoft "
        "Data Report Designer v6.0";
    const std::string dataFormatting =
        "Reference=*\\G{6B263850-900B-11D0-9484-00A0C91110ED}#1.0#0#C:\\WINDOWS\\system32\\MSSTDFMT.DLL#Microsoft "
        "Data Formatting Object Library";
    const auto referenceLines = [](const std::string& file) {
        const auto lines = TextLines(file);
        std::vector<std::string> references;
        for (auto line = lines.begin() + 1; line != lines.end() && line->rfind("Reference=", 0) == 0; ++line)
            references.push_back(*line);
        return references;
    };
    const auto withDesigner = testrun::Extract(ComponentsSpec());
    ASSERT_EQ(withDesigner.Status, 0) << withDesigner.Window.Error.Text;
    EXPECT_EQ(referenceLines(withDesigner.Files.at("target.vbp")),
              (std::vector<std::string>{oleAutomation, dataReport, dataFormatting}));
    const auto plain = testrun::Extract(MakeSampleTargetSpec());
    ASSERT_EQ(plain.Status, 0) << plain.Window.Error.Text;
    EXPECT_EQ(referenceLines(plain.Files.at("target.vbp")), std::vector<std::string>{oleAutomation});
}

// A file name from the target stays one line, and a quote in it is doubled inside the form
// file's quoted name, so the IDE reads the name back.
TEST(ComponentLines, AFileNameWithAQuoteOrALineEndStaysOneQuotedName) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.guiForms = {FormWith("frmMain", {External("ctlOdd", "Odd.Control")})};
    spec.components = {{.ocxFile = "Od\"d\nName.ocx", .className = "Odd.Control", .furtherName = "Control"}};
    const auto run = testrun::Extract(spec);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_EQ(ObjectLines(run.Files.at("frmMain.frm")),
              std::vector<std::string>{"Object = \"{?}#1.0#0\"; \"Od\"\"d<LF>Name.ocx\""});
    EXPECT_EQ(ObjectLines(run.Files.at("target.vbp")), std::vector<std::string>{"Object={?}#1.0#0; Od\"d<LF>Name.ocx"});
}

// Two components, then damage: a table-wide fault leaves no line, a fault in the second entry
// keeps the first entry's line. Every run ends Done.
TEST(ComponentLines, DamagedTablesEndTheirReadingQuietly) {
    struct DamageCase {
        const char* name;
        void (*damage)(TargetSpec&);
        std::size_t linesKept;
    };
    const DamageCase cases[] = {
        {"count 65535", [](TargetSpec& s) { s.overrides.componentCount = 0xFFFF; }, 2},
        {"table address past the file", [](TargetSpec& s) { s.overrides.componentTableAddress = 0xFFFFFF00; }, 0},
        {"table address below the image", [](TargetSpec& s) { s.overrides.componentTableAddress = 0x10; }, 0},
        {"first entry of size 0", [](TargetSpec& s) { s.components[0].entrySize = 0; }, 0},
        {"second entry of size 0", [](TargetSpec& s) { s.components[1].entrySize = 0; }, 1},
        {"entry shorter than its fields", [](TargetSpec& s) { s.components[1].entrySize = 44; }, 1},
        {"entry longer than the file", [](TargetSpec& s) { s.components[1].entrySize = 0xFFFFFFFF; }, 1},
        {"file name past the entry", [](TargetSpec& s) { s.components[1].fileNameOffset = 0x7FFFFFF0; }, 1},
        {"class name at the entry's end", [](TargetSpec& s) { s.components[1].classNameOffset = 96; }, 1},
        {"further name past the entry", [](TargetSpec& s) { s.components[1].furtherNameOffset = 0xFFFFFFFF; }, 1},
        {"texts cut by the entry's size", [](TargetSpec& s) { s.components[1].entrySize = 56; }, 1},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TargetSpec spec = MakeSampleTargetSpec();
        spec.guiForms[1] = FormWith(
            "frmAbout", {External("tbrMain", "MSComctlLib.Toolbar"), External("dlgOpen", "MSComDlg.CommonDialog")});
        spec.components = {{.ocxFile = "MSCOMCTL.OCX", .className = "MSComctlLib.Toolbar", .furtherName = "Toolbar"},
                           {.ocxFile = "COMDLG32.OCX", .className = "MSComDlg.CommonDialog", .furtherName = "Dialog"}};
        c.damage(spec);
        const auto run = testrun::Extract(spec);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const auto project = ObjectLines(run.Files.at("target.vbp"));
        const auto form = ObjectLines(run.Files.at("frmAbout.frm"));
        ASSERT_GE(project.size(), c.linesKept);
        EXPECT_EQ(form.size(), c.linesKept);
        // The entries read before the damage keep their lines, last first; a count beyond the
        // table may read further entries from the bytes after it.
        const std::vector<std::string> both{"Object={" + kDialogGuid + "}#1.2#0; COMDLG32.OCX",
                                            "Object={" + kComctlGuid + "}#2.0#0; MSCOMCTL.OCX"};
        const auto keptAt = static_cast<std::ptrdiff_t>(both.size() - c.linesKept);
        const auto projectAt = static_cast<std::ptrdiff_t>(project.size() - c.linesKept);
        EXPECT_EQ(std::vector<std::string>(project.begin() + projectAt, project.end()),
                  std::vector<std::string>(both.begin() + keptAt, both.end()));
        if (c.linesKept < both.size()) {
            EXPECT_EQ(project.size(), c.linesKept);
        }
    }
}

TEST(KnownComponents, TableRowsAndLookUp) {
    const auto rows = redere6::KnownComponents();
    ASSERT_EQ(rows.size(), 43u);
    EXPECT_EQ(rows.front().File, "COMCTL32.OCX");
    EXPECT_EQ(rows.front().Guid, "6B7E6392-850A-101B-AFC0-4210102A8DA7");
    EXPECT_EQ(rows.front().Version, "1.3");
    EXPECT_EQ(rows.back().File, "IEFRAME.DLL");
    EXPECT_EQ(rows.back().Guid, "EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B");
    EXPECT_EQ(rows.back().Version, "1.1");
    std::vector<std::string_view> lowerD2;
    for (const auto& row : rows)
        if (row.Guid.find("11d2") != std::string_view::npos) lowerD2.push_back(row.File);
    EXPECT_EQ(lowerD2, (std::vector<std::string_view>{"MSCOMCTL.OCX", "MSCOMCT2.OCX", "MSCHRT20.OCX"}));

    struct LookUp {
        const char* file;
        const char* guid;
        const char* version;
    };
    const LookUp cases[] = {
        {"MSCOMCTL.OCX", "831FDD16-0C5C-11d2-A9FC-0000F8754DA1", "2.0"},
        {"TABCTL32.OCX", "BDC217C8-ED16-11CD-956C-0000C04E4C0A", "1.1"},
        {"MSHFLXGD.OCX", "0ECD9B60-23AA-11D0-B351-00A0C9055D8E", "6.0"},
        {"MSCAL.OCX", "8E27C92E-1264-101C-8A2F-040224009C02", "7.0"},
        {"AGENTCTL.DLL", "F5BE8BC2-7DE6-11D0-91FE-00C04FD701A5", "2.0"},
        {"WMP.DLL", "6BF52A50-394A-11D3-B153-00C04F79FAA6", "1.0"},
        {"PLUGIN.OCX", "06DD38D0-D187-11CF-A80D-00C04FD74AD8", "1.0"},
        // Components that shipped with VB6 and real programs use.
        {"COMCT232.OCX", "FE0065C0-1B7B-11CF-9D53-00AA003C9CB6", "1.1"},
        {"MSCHART.OCX", "02B5E320-7292-11CF-93D5-0020AF99504A", "1.0"},
        {"DBGRID32.OCX", "00028C01-0000-0000-0000-000000000046", "1.0"},
        {"GRID32.OCX", "A8B3B723-0B5A-101B-B22E-00AA0037B2FC", "1.0"},
        // The Forms 2.0 controls, which real programs take from Office.
        {"FM20.DLL", "0D452EE1-E08F-101A-852E-02608C4D0BB4", "2.0"},
        {"SHDOCVW.DLL", "EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B", "1.1"},
        {"IEFRAME.DLL", "EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B", "1.1"},
        // The key is compared exactly: the caller upper-cases the file.
        {"mscomctl.ocx", "?", "1.0"},
        {"LISTBOXPLUS.OCX", "?", "1.0"},
        {"", "?", "1.0"},
    };
    for (const LookUp& c : cases) {
        SCOPED_TRACE(c.file);
        const auto known = redere6::ComponentByFile(c.file);
        EXPECT_EQ(known.Guid, c.guid);
        EXPECT_EQ(known.Version, c.version);
    }
    EXPECT_TRUE(redere6::ComponentByFile("LISTBOXPLUS.OCX").File.empty());
}

}  // namespace

// The Data Formatting library follows a DataFormat block the form data held, whatever the lists
// hold when the project's lines are written: with P-code shown, the form's list is spilled into
// its file before then, and the project file stays the same.
TEST(ComponentLines, ADataFormatBlockRefersToTheDataFormattingLibraryWhateverTheDisplay) {
    const std::string dataFormatting =
        "Reference=*\\G{6B263850-900B-11D0-9484-00A0C91110ED}#1.0#0#C:\\WINDOWS\\system32\\MSSTDFMT.DLL#Microsoft "
        "Data Formatting Object Library";
    constexpr std::uint8_t kTextBoxDataFormat = 56;
    TargetSpec spec = MakeSampleTargetSpec();
    // Two procedures of a P-code line per statement: the list passes the spill threshold.
    for (const char* name : {"Fill", "Refill"})
        spec.objects[0].methods.push_back({name, PcodeBody(redere6::kSpillThreshold / 2 + 500)});
    spec.guiForms[0] =
        FormWith("frmMain", {{.name = "txtPrice",
                              .kind = controlkind::TextBox,
                              .properties = {prop::DataFormat(kTextBoxDataFormat, {.type = 1, .format = "0.00"})}}});
    // Bytes after the image give the output budget room for the P-code lines: it grows with the
    // target's length.
    std::vector<std::uint8_t> target = BuildTarget(spec).bytes;
    target.resize(target.size() + (std::size_t{1} << 20));
    std::string projects[2];
    for (const int composite : {0, 4}) {
        SCOPED_TRACE(composite);
        const auto run =
            testrun::Extract(target, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
                session.Window().Options.CompositeOption = composite;
            });
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const auto form = TextLines(run.Files.at("frmMain.frm"));
        EXPECT_EQ(composite == 4, form.size() > redere6::kSpillThreshold)
            << form.size() << " lines: the form's list was spilled in pass #1";
        EXPECT_TRUE(std::ranges::any_of(
            form, [](const std::string& line) { return line.find("BeginProperty DataFormat ") != std::string::npos; }));
        projects[composite / 4] = run.Files.at("target.vbp");
        const auto project = TextLines(projects[composite / 4]);
        EXPECT_EQ(std::count(project.begin(), project.end(), dataFormatting), 1);
    }
    EXPECT_EQ(projects[0], projects[1]);
}

// Control bytes the target wrote into its texts and component names: the project file's values and
// both kinds of Object= line hold "?" in their place, and no byte below 0x20 nor DEL.
TEST(ComponentLines, ProjectLinesHoldNoControlByte) {
    TargetSpec spec = ComponentsSpec();
    const std::string hostile = "\x1B[31mRED\x07!\x7F";
    const std::string shown = "?[31mRED?!?";
    spec.title = spec.helpFile = spec.description = hostile;
    spec.version = VersionInfo{.comments = hostile,
                               .companyName = hostile,
                               .fileDescription = hostile,
                               .productName = hostile,
                               .fileVersion = "1.0\x1B",
                               .originalFilename = "a\x07.exe"};
    spec.components[3].ocxFile = hostile + ".OCX";
    const auto run = testrun::Extract(spec);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::string& project = run.Files.at("target.vbp");
    for (const char* line : {"Title=", "HelpFile=", "Description=", "VersionComments=", "VersionCompanyName=",
                             "VersionFileDescription=", "VersionProductName="})
        EXPECT_NE(project.find(line + ("\"" + shown + "\"\r\n")), std::string::npos) << line << "\n" << project;
    EXPECT_NE(project.find("ExeName32=\"a?.exe\"\r\n"), std::string::npos) << project;
    EXPECT_NE(project.find("Object={?}#1.0#0; " + shown + ".OCX\r\n"), std::string::npos) << project;
    const std::string& form = run.Files.at("frmMain.frm");
    EXPECT_NE(form.find("Object = \"{?}#1.0#0\"; \"" + shown + ".OCX\"\r\n"), std::string::npos) << form;
    for (const std::string* file : {&project, &form})
        for (const std::string& line : TextLines(*file))
            for (const char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
}
