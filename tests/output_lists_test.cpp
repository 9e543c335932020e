#include <gtest/gtest.h>

#include "shell/model/OutputList.h"
#include "sourcefiles/SafeFileNames.h"

using namespace redere6;

TEST(SortedOutputList, SortsWithoutCaseAndKeepsTiesInOrder) {
    SortedOutputList list;
    for (const char* line : {"b", "B", "a", "MSVBVM60.DLL", "kernel32.dll", "KERNEL32.DLL"}) list.Add(line);
    list.AddUnsorted("--End of module list--");
    list.Add("c");
    const std::vector<std::string> expected{"a", "b", "B", "c", "kernel32.dll", "KERNEL32.DLL", "MSVBVM60.DLL",
                                            "--End of module list--"};
    EXPECT_EQ(list.Lines(), expected);
}

TEST(SafeFileNames, CleansCutsAndKeepsNamesUnique) {
    SafeFileNames names;
    EXPECT_EQ(names.For("Form1", ".frm"), "Form1.frm");
    EXPECT_EQ(names.For("Form1", ".frm"), "Form1.frm") << "the same name keeps its file";
    EXPECT_EQ(names.For("FORM1", ".frm"), "FORM1_2.frm") << "unique without regard to case";
    EXPECT_EQ(names.For("..\\..\\evil/x", ".bas"), "______evil_x.bas");
    EXPECT_EQ(names.For("", ".cls"), "_.cls");
    EXPECT_EQ(names.For("Form1", ".bas"), "Form1.bas");
    const std::string longName(100, 'x');
    EXPECT_EQ(names.For(longName, ".bas"), std::string(64, 'x') + ".bas");
    EXPECT_EQ(names.For(longName + "y", ".bas"), std::string(62, 'x') + "_2.bas");
    names.Reserve("Project.vbp");
    EXPECT_EQ(names.For("project", ".vbp"), "project_2.vbp");
}
