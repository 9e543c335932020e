// The report header and the project file of the bundled sample, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/ExtractionRun.h"
#include "tests/support/SampleTargets.h"

namespace {

// The file is read in binary so its CRLF bytes reach the comparison unchanged. A file that cannot
// be opened gives an empty string, so the comparison fails instead of throwing.
std::string Expected(const std::string& name) {
    std::ifstream in(std::string(REDERE6_TEST_DATA_DIR) + "/expected/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The project file is compared whole, but the report only up to the expected header's length, so
// lines after the header may vary.
TEST(SampleOutput, ProjectFileAndReportHeaderAreByteExact) {
    const auto result = testrun::Extract(testsupport::MakeSampleTargetSpec(), "sample.exe");
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Files.at("sample.vbp"), Expected("sample.vbp"));
    const std::string report = result.Files.at("sample.txt");
    const std::string header = Expected("sample-report-header.txt");
    // If the report is shorter than the header, substr returns the whole report and the check
    // fails without throwing.
    EXPECT_EQ(report.substr(0, header.size()), header);
}

// Every expected line ends in CRLF, and a blank line is a single space followed by CRLF.
TEST(SampleOutput, SourceFilesHoldHeadersDeclaresAndProcedureStubs) {
    const auto result = testrun::Extract(testsupport::MakeSampleTargetSpec(), "sample.exe");
    ASSERT_EQ(result.Status, 0);
    // The form's properties and controls stand between its Begin line and its End.
    const std::string& form = result.Files.at("frmMain.frm");
    // The form is pinned only at its start and end, so the caption value and the controls between
    // them are left unchecked.
    EXPECT_TRUE(form.starts_with("VERSION 5.00\r\nBegin VB.Form frmMain\r\n    Caption         =   ")) << form;
    EXPECT_TRUE(form.ends_with(
        "    End\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n \r\n"
        "Private Declare Function MessageBeep Lib \"user32\" Alias \"MessageBeep\" (ByVal uType As Long) As "
        "Long\r\n \r\n"
        " Sub Proc_h401FC5( )\r\nEnd Sub\r\n \r\n"
        "Public Sub Refresh()\r\nEnd Sub\r\n \r\n \r\n"))
        << form;
    // The module and the class are compared whole, including their trailing blank lines.
    EXPECT_EQ(result.Files.at("modMain.bas"),
              "Attribute VB_Name = \"modMain\"\r\n \r\n"
              // Of the catalogued Declares whose Alias is GetTickCount, the one named GetTickCount.
              "Declare Function GetTickCount Lib \"kernel32\" Alias \"GetTickCount\" () As Long\r\n"
              "Declare Sub Sleep Lib \"kernel32\" Alias \"Sleep\" (ByVal dwMilliseconds As Long)\r\n \r\n"
              "Sub Main()\r\nEnd Sub\r\n \r\n"
              " Sub Proc_h402072( )\r\nEnd Sub\r\n \r\n \r\n");
    EXPECT_EQ(result.Files.at("clsCounter.cls"),
              "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n  Persistable = 0  'NotPersistable\r\n"
              "  DataBindingBehavior = 0  'vbNone\r\n  DataSourceBehavior  = 0  'vbNone\r\n"
              "  MTSTransactionMode  = 0  'NotAnMTSObject\r\nEND\r\nAttribute VB_Name = \"clsCounter\"\r\n"
              "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
              "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n \r\n"
              "Public Sub Increment()\r\nEnd Sub\r\n \r\nPublic Sub Value()\r\nEnd Sub\r\n \r\n"
              "Private Sub Proc_h4020EE( )\r\nEnd Sub\r\n \r\n \r\n");
    // The list runs project file, forms, module, class.
    const std::vector<std::string> fileList{"sample.vbp", "frmMain.frm", "frmAbout.frm", "modMain.bas",
                                            "clsCounter.cls"};
    EXPECT_EQ(result.Window.CompositeFileList.Lines(), fileList);
    EXPECT_EQ(result.Window.Done.Caption, "Extraction Complete2_2");
    // Five pairs: the first value climbs from 1000 to 3000 and returns to 1000, while the second
    // stays 100.
    const std::vector<std::pair<int, int>> doneTune{{1000, 100}, {2000, 100}, {3000, 100}, {2000, 100}, {1000, 100}};
    EXPECT_EQ(result.Tones, doneTune);
}

}  // namespace
