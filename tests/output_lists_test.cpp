#include <gtest/gtest.h>

#include <algorithm>

#include "platform/AsciiCase.h"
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

TEST(SortedOutputList, LinesAddedBetweenReadsAreSortedInWhereEachReaderLooks) {
    SortedOutputList list;
    list.Add("e");
    list.Add("d");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"d", "e"}));
    const std::size_t shown = list.Generation();
    for (const char* line : {"C", "c", "a"}) list.Add(line);
    list.AddUnsorted("--End--");
    list.Add("D");
    list.SelectLast();
    EXPECT_EQ(list.Count(), 7u);
    EXPECT_EQ(list.Selected(), 6);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "C", "c", "d", "D", "e", "--End--"}));
    EXPECT_NE(list.Generation(), shown) << "lines were sorted in before shown ones";
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Selected(), -1);
}

// Descending order, every name in three letter cases: the order a stable sort gives.
TEST(SortedOutputList, ManyLinesInDescendingOrderComeOutAsAStableSortOfThem) {
    std::vector<std::string> lines;
    for (int i = 2999; i >= 0; --i) {
        const std::string name = "Export" + std::to_string(i % 1000);
        for (const std::string& variant : {AsciiUpper(name), name, AsciiLower(name)}) lines.push_back(variant);
    }
    SortedOutputList list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list.Add(lines[i]);
        if (i % 700 == 0) list.Lines();  // a reader now and then, as the window is
    }
    std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
    EXPECT_EQ(list.Lines(), lines);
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
