// Names from the target in the rebuilt project's lines: only what a VB identifier may hold, one
// file per object even when two objects share a name, one name per object however its object table
// and form data spell it, no device name of Windows as a file.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "sourcefiles/VbNames.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using testrun::Extract;

namespace {

bool Holds(const std::string& text, const std::string& line) { return text.find(line + "\r\n") != std::string::npos; }

TEST(VbNames, KeepOnlyWhatAnIdentifierMayHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"frmMain_2", "frmMain_2"},
        {"M; \\\\host\\share\\evil.bas; ", "M____host_share_evil_bas__"},
        {"a\"b", "a_b"},
        {"x\r\ny\tz\x7F", "x__y_z_"},
        {std::string("\xC4\xE3\xBA\xC3"), std::string("\xC4\xE3\xBA\xC3")},  // a double-byte name
        {"", ""}};
    for (const auto& [name, identifier] : cases)
        EXPECT_EQ(redere6::VbIdentifier(name, redere6::kDefaultCodePage), identifier) << name;
    EXPECT_EQ(redere6::VbNameLine("a \"b\"", redere6::kDefaultCodePage), "Attribute VB_Name = \"a__b_\"");
}

// A byte above 127 stays only where the run's code page makes it a letter or part of one: a
// double-byte character whole, a lone lead byte, a sign or a space of the code page as "_".
TEST(VbNames, KeepOnlyTheLettersOfTheCodePage) {
    struct Case {
        std::string name;
        int codePage;
        std::string identifier;
    };
    const Case cases[] = {
        {"Caf\xE9_\x8A\xDF", 1252, "Caf\xE9_\x8A\xDF"},  // é, Š, ß
        {"a\x80"
         "b\xD7"
         "c\xA0"
         "d\xAB"
         "e",
         1252, "a_b_c_d_e"},                          // €, ×, no-break space, «
        {"\xCF\xF0\xE8\xB9", 1251, "\xCF\xF0\xE8_"},  // Cyrillic letters, №
        {"\xC1\xE2", 1253, "\xC1\xE2"},               // Greek letters
        {"\x8B\x43\x8F\xDB"
         "1km",
         932,
         "\x8B\x43\x8F\xDB"
         "1km"},                                  // two double-byte characters
        {"\xB1\xB2\xA1\x80", 932, "\xB1\xB2__"},  // half-width katakana, a half-width stop
        {"ab\x8B", 932, "ab_"},                   // a lead byte with no trail byte
        {"\xC4\xE3\xBA\xC3", 936, "\xC4\xE3\xBA\xC3"},
        {"a\xC4\x1B\x80\xFF", 936, "a____"},  // a lead byte before ESC
        {"\xE9\x80\xD7", 12345, "\xE9__"},    // a code page this system cannot read
    };
    for (const Case& c : cases)
        EXPECT_EQ(redere6::VbIdentifier(c.name, c.codePage), c.identifier) << c.name << " in " << c.codePage;
}

TEST(ProjectNames, NoPathOrQuoteReachesAProjectOrVbNameLine) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects[0].name = "F\"; Form=\\\\host\\x";  // frmMain
    spec.guiForms[0].name = spec.objects[0].name;
    spec.objects[2].name = "M; \\\\host\\share\\evil.bas; ";  // modMain
    spec.objects[3].name = "C\r\nModule=y; y.bas";            // clsCounter
    spec.startup = StartupSpec::Form(spec.objects[0].name);
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    const std::string& project = result.Files.at("target.vbp");
    EXPECT_TRUE(Holds(project, "Module=M____host_share_evil_bas__; M____host_share_evil_bas__.bas")) << project;
    EXPECT_TRUE(Holds(project, "Class=C__Module_y__y_bas; C__Module_y__y_bas.cls")) << project;
    EXPECT_TRUE(Holds(project, "Form=F___Form___host_x.frm")) << project;
    EXPECT_TRUE(Holds(project, "Startup=\"F___Form___host_x\"")) << project;
    for (const std::string& line : TextLines(project)) {
        if (line.rfind("Reference=", 0) == 0) continue;
        EXPECT_EQ(line.find('\\'), std::string::npos) << line;
    }

    EXPECT_TRUE(
        Holds(result.Files.at("M____host_share_evil_bas__.bas"), "Attribute VB_Name = \"M____host_share_evil_bas__\""));
    EXPECT_TRUE(Holds(result.Files.at("C__Module_y__y_bas.cls"), "Attribute VB_Name = \"C__Module_y__y_bas\""));
    const std::string& form = result.Files.at("F___Form___host_x.frm");
    EXPECT_TRUE(Holds(form, "Begin VB.Form F___Form___host_x")) << form;
    EXPECT_TRUE(Holds(form, "Attribute VB_Name = \"F___Form___host_x\"")) << form;
}

TEST(ProjectNames, DeviceNamesAreNoFileStems) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects[1].name = "con";  // frmAbout
    spec.guiForms[1].name = "con";
    spec.objects[2].name = "LPT1";
    spec.objects[3].name = "Aux";
    spec.startup = StartupSpec::SubMain("LPT1");
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    const std::string& project = result.Files.at("target.vbp");
    EXPECT_TRUE(Holds(project, "Form=con_.frm")) << project;
    EXPECT_TRUE(Holds(project, "Module=LPT1; LPT1_.bas")) << project;
    EXPECT_TRUE(Holds(project, "Class=Aux; Aux_.cls")) << project;
    for (const char* file : {"con_.frm", "LPT1_.bas", "Aux_.cls"}) EXPECT_TRUE(result.Files.count(file)) << file;
}

// VB names are case-blind: a form whose object table and form data spell its name in two ways is
// one object, its procedures walked, with one file that its project line names.
TEST(ProjectNames, AFormSpelledInTwoCasesIsOneObject) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects[0].name = "frmLankalender";  // frmMain
    spec.guiForms[0].name = "frmLanKalender";
    spec.objects[1].name = "FRMABOUT";  // frmAbout
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    const std::string& project = result.Files.at("target.vbp");
    EXPECT_TRUE(Holds(project, "Form=frmLankalender.frm")) << project;
    EXPECT_TRUE(Holds(project, "Form=FRMABOUT.frm")) << project;
    const std::vector<std::string> fileList{"target.vbp", "frmLankalender.frm", "FRMABOUT.frm", "modMain.bas",
                                            "clsCounter.cls"};
    EXPECT_EQ(result.Window.CompositeFileList.Lines(), fileList);
    for (const auto& [file, bytes] : result.Files) EXPECT_EQ(file.find("_2."), std::string::npos) << file;

    // The Begin line keeps the form data's spelling and the VB_Name the object's, as the IDE wrote them.
    const std::string& form = result.Files.at("frmLankalender.frm");
    EXPECT_TRUE(Holds(form, "Begin VB.Form frmLanKalender")) << form;
    EXPECT_TRUE(Holds(form, "Attribute VB_Name = \"frmLankalender\"")) << form;
    EXPECT_TRUE(Holds(form,
                      "Private Declare Function MessageBeep Lib \"user32\" Alias \"MessageBeep\" (ByVal uType "
                      "As Long) As Long"))
        << form;
    EXPECT_TRUE(Holds(form, "Public Sub Refresh()")) << form;
    const std::string& about = result.Files.at("FRMABOUT.frm");
    EXPECT_TRUE(Holds(about, "Begin VB.Form frmAbout")) << about;
    EXPECT_TRUE(Holds(about, "Attribute VB_Name = \"FRMABOUT\"")) << about;
    EXPECT_NE(about.find(" Sub Proc_h"), std::string::npos) << about;
}

// Two classes and two forms of one name: each object has its own VB name and file, and each class
// lists its own procedures rather than adding to the first one's.
TEST(ProjectNames, ObjectsOfOneNameKeepTheirOwnFilesAndProcedures) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects[1].name = "frmMain";  // frmAbout
    spec.guiForms[1].name = "frmMain";
    spec.objects[0].methods = {{"Gamma", PcodeBody(1)}};
    spec.objects[1].methods = {{"Delta", PcodeBody(1)}};
    spec.objects[3].methods = {{"Alpha", PcodeBody(1)}};
    ObjectSpec second = spec.objects[3];
    second.methods = {{"Beta", PcodeBody(2)}};
    spec.objects.push_back(second);
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);
    const std::string& project = result.Files.at("target.vbp");
    EXPECT_TRUE(Holds(project, "Class=clsCounter; clsCounter.cls")) << project;
    EXPECT_TRUE(Holds(project, "Class=clsCounter_2; clsCounter_2.cls")) << project;
    EXPECT_TRUE(Holds(project, "Form=frmMain.frm")) << project;
    EXPECT_TRUE(Holds(project, "Form=frmMain_2.frm")) << project;

    const std::string& first = result.Files.at("clsCounter.cls");
    const std::string& other = result.Files.at("clsCounter_2.cls");
    EXPECT_TRUE(Holds(first, "Public Sub Alpha()")) << first;
    EXPECT_FALSE(Holds(first, "Public Sub Beta()")) << first;
    EXPECT_TRUE(Holds(other, "Public Sub Beta()")) << other;
    EXPECT_TRUE(Holds(other, "Attribute VB_Name = \"clsCounter_2\"")) << other;
    EXPECT_FALSE(Holds(other, "Public Sub Alpha()")) << other;
    EXPECT_EQ(first.find("VERSION 1.0 CLASS"), other.find("VERSION 1.0 CLASS")) << "one header per file";
    EXPECT_EQ(first.find("VERSION 1.0 CLASS", 1), std::string::npos) << first;

    ASSERT_TRUE(result.Files.count("frmMain_2.frm"));
    const std::string& mainForm = result.Files.at("frmMain.frm");
    const std::string& otherForm = result.Files.at("frmMain_2.frm");
    EXPECT_TRUE(Holds(mainForm, "Sub Gamma()")) << mainForm;
    EXPECT_FALSE(Holds(mainForm, "Sub Delta()")) << mainForm;
    EXPECT_TRUE(Holds(otherForm, "Sub Delta()")) << otherForm;
    EXPECT_TRUE(Holds(otherForm, "Begin VB.Form frmMain_2")) << otherForm;
    EXPECT_TRUE(Holds(otherForm, "Attribute VB_Name = \"frmMain_2\"")) << otherForm;
    EXPECT_FALSE(Holds(otherForm, "Sub Gamma()")) << otherForm;
    EXPECT_EQ(result.Files.at("frmMain.frm").find("VERSION 5.00", 1), std::string::npos) << "no second form appended";
    const std::vector<std::string> fileList{"target.vbp",  "frmMain.frm",    "frmMain_2.frm",
                                            "modMain.bas", "clsCounter.cls", "clsCounter_2.cls"};
    EXPECT_EQ(result.Window.CompositeFileList.Lines(), fileList);
}

// Forms that differ only in letter case, a module named as a repeat would be, and a class of the
// forms' name: VB takes each group for one name, so each object gets a name of its own, the same
// in its project line, Begin line, VB_Name, list Tag and file name.
TEST(ProjectNames, NamesThatDifferInCaseOnlyBecomeNamesOfTheirOwn) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects[0].name = spec.guiForms[0].name = "Form1";  // frmMain
    spec.objects[1].name = spec.guiForms[1].name = "FORM1";  // frmAbout
    spec.objects[2].name = "FORM1_2";                        // modMain
    spec.objects[3].name = "form1";                          // clsCounter
    spec.objects.push_back(spec.objects[1]);
    spec.guiForms.push_back(spec.guiForms[1]);
    spec.objects.back().name = spec.guiForms.back().name = "form1";
    spec.startup = StartupSpec::Form("Form1");
    const auto result = Extract(spec);
    ASSERT_EQ(result.Status, 0);

    struct Named {
        std::string ProjectLine, File, VbName;
    };
    const Named objects[] = {
        {"Form=Form1.frm", "Form1.frm", "Form1"},
        {"Form=FORM1_3.frm", "FORM1_3.frm", "FORM1_3"},
        {"Module=FORM1_2; FORM1_2.bas", "FORM1_2.bas", "FORM1_2"},
        {"Class=form1_4; form1_4.cls", "form1_4.cls", "form1_4"},
        {"Form=form1_5.frm", "form1_5.frm", "form1_5"},
    };
    const std::string& project = result.Files.at("target.vbp");
    std::vector<std::string> fileList{"target.vbp"};
    for (const Named& object : objects) {
        SCOPED_TRACE(object.File);
        EXPECT_TRUE(Holds(project, object.ProjectLine)) << project;
        ASSERT_TRUE(result.Files.count(object.File));
        const std::string& source = result.Files.at(object.File);
        EXPECT_TRUE(Holds(source, "Attribute VB_Name = \"" + object.VbName + "\"")) << source;
        if (object.File.ends_with(".frm")) {
            EXPECT_TRUE(Holds(source, "Begin VB.Form " + object.VbName)) << source;
        }
    }
    for (const char* file : {"Form1.frm", "FORM1_3.frm", "form1_5.frm", "FORM1_2.bas", "form1_4.cls"})
        fileList.emplace_back(file);
    EXPECT_EQ(result.Window.CompositeFileList.Lines(), fileList);
}

// The IDE resolves a Startup name without regard to case: it names the start-up form by the VB name
// its own file gives it, never another form of a name that differs only in case.
TEST(ProjectNames, TheStartupLineNamesTheStartUpFormByTheVbNameOfItsFile) {
    const struct {
        const char* Startup;
        const char* VbName;
    } cases[] = {{"Form1", "Form1"}, {"FORM1", "FORM1_2"}, {"form1", "form1_3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Startup);
        TargetSpec spec = MakeSampleTargetSpec();
        spec.objects[0].name = "Form1";  // frmMain
        spec.objects[1].name = "FORM1";  // frmAbout
        spec.objects.push_back(spec.objects[1]);
        spec.objects.back().name = "form1";
        spec.guiForms.clear();
        for (const char* name : {"Form1", "FORM1", "form1"})
            spec.guiForms.push_back({.name = name, .caption = std::string("Caption of ") + name});
        spec.startup = StartupSpec::Form(c.Startup);
        const auto result = Extract(spec);
        ASSERT_EQ(result.Status, 0);
        const std::string& project = result.Files.at("target.vbp");
        EXPECT_TRUE(Holds(project, "Startup=\"" + std::string(c.VbName) + "\"")) << project;
        EXPECT_EQ(project.find("Startup=", project.find("Startup=") + 1), std::string::npos) << project;
        const std::string& form = result.Files.at(std::string(c.VbName) + ".frm");
        EXPECT_TRUE(Holds(form, "Attribute VB_Name = \"" + std::string(c.VbName) + "\"")) << form;
        EXPECT_NE(form.find("\"Caption of " + std::string(c.Startup) + "\""), std::string::npos) << form;
    }
}

}  // namespace
