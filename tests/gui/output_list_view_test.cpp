/*
 * Tests OutputListView, which shows an OutputList through its Qt item model when Show is called
 * with the list and a code page. Show is called repeatedly on the same list. A list that only grew
 * gets just its new rows, with one rowsInserted signal and no reset. A list that was cleared or
 * changed inside is shown again in full. The view keeps a sorted list's order and scrolls to the
 * list's selected line. Lines reads the view back through Count and Line.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>

#include "shell/gui/Controls.h"
#include "target/output/OutputList.h"

namespace {

using redere6::OutputList;
using redere6::OutputListView;

std::vector<QString> Lines(const OutputListView& view) {
    std::vector<QString> lines;
    for (int i = 0; i < view.Count(); ++i) lines.push_back(view.Line(i));
    return lines;
}

TEST(OutputListView, AppendsTheNewLinesOfAListThatOnlyGrew) {
    OutputList list;
    OutputListView view(nullptr);
    list.Add("one");
    view.Show(list, 1252);
    // The spies connect after the first Show, so they count only the second Show's signals.
    QSignalSpy inserted(view.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(view.model(), &QAbstractItemModel::modelReset);

    list.Add("two");
    list.Add("three");
    view.Show(list, 1252);

    EXPECT_EQ(Lines(view), (std::vector<QString>{"one", "two", "three"}));
    ASSERT_EQ(inserted.count(), 1);
    // rowsInserted carries (parent, first, last): rows 1 to 2 hold "two" and "three".
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(reset.count(), 0);
}

TEST(OutputListView, StartsOverWhenTheListWasClearedOrChangedInside) {
    OutputList list;
    OutputListView view(nullptr);
    for (const char* line : {"a", "b", "c"}) list.Add(line);
    view.Show(list, 1252);

    // Spilled and refilled past its old length between two looks.
    list.Clear();
    // The refilled list is 5 lines long, longer than the old 3, so length alone would look like
    // growth; the view must still replace "a", "b" and "c".
    for (const char* line : {"*", "LIST OVERFLOW", "*", "d", "e"}) list.Add(line);
    view.Show(list, 1252);
    EXPECT_EQ(Lines(view), (std::vector<QString>{"*", "LIST OVERFLOW", "*", "d", "e"}));

    // The length grows again, from 5 to 6, but row 1 changed, so this Show also has to rebuild
    // rather than append.
    list.Insert(1, "inserted");
    view.Show(list, 1252);
    EXPECT_EQ(view.Line(1), "inserted");
    EXPECT_EQ(view.Count(), 6);
}

TEST(OutputListView, KeepsASortedListInItsOrder) {
    redere6::SortedOutputList list;
    OutputListView view(nullptr);
    list.Add("modMain");
    view.Show(list, 1252);
    list.Add("clsCounter");
    list.AddUnsorted("--End of module list--");
    view.Show(list, 1252);
    // clsCounter sorts before modMain, and the line added with AddUnsorted stays after both.
    EXPECT_EQ(Lines(view), (std::vector<QString>{"clsCounter", "modMain", "--End of module list--"}));
}

TEST(OutputListView, ScrollsToTheWritersSelectionAndReachesItsWidestLine) {
    OutputList list;
    OutputListView view(nullptr);
    // The view is shown at a small size so that both scroll bars have a range.
    view.resize(120, 80);
    view.show();
    for (int i = 0; i < 200; ++i) list.Add("line " + std::to_string(i));
    list.Add(std::string(300, 'W'));
    list.SelectLast();
    view.Show(list, 1252);

    // There are 201 lines; SelectLast picks the 300-character line at row 200.
    EXPECT_EQ(view.currentIndex().row(), 200);
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    const int widest = view.fontMetrics().horizontalAdvance(QString(300, 'W'));
    // The maximum plus the viewport width covers the text width, so scrolling can reach the end of
    // the widest line.
    EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), widest);
}

}  // namespace
