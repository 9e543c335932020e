/*
 * Tests the viewer that the Options menu opens after a run. It shows a list of rebuilt files
 * beside a QStackedWidget that holds one OutputListView per file. The CohesiveFiles fixture runs
 * the sample target, opens the viewer, and picks entries by clicking their on-screen rectangles,
 * so selection goes through real mouse events. The tests check which page is in front and that a
 * chosen file starts at its first line again after choosing, reopening and rescaling. They also
 * check that the menus are disabled while the viewer is open, and, by sampling the viewport's
 * pixels, that underscores are drawn inside their rows.
 */
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "shell/gui/Controls.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

class CohesiveFiles : public WindowTest {
protected:
    // The order matters: the window must be started and the run finished before the Files item is
    // triggered.
    void RunSampleAndOpenViewer() {
        StartWindow();
        OpenTarget(WriteSampleTarget());
        Extract();
        Action("mnuOptionsFiles")->trigger();
    }
    // The cast is unchecked, so it relies on every page of the stack being an OutputListView.
    redere6::OutputListView* Front() const {
        return static_cast<redere6::OutputListView*>(Find<QStackedWidget>("lstCompositeFiles")->currentWidget());
    }
    // The lines of the source list in front.
    std::vector<QString> FrontLines() const {
        const auto* front = Front();
        std::vector<QString> lines;
        for (int i = 0; i < front->Count(); ++i) lines.push_back(front->Line(i));
        return lines;
    }
    void ClickEntry(const QString& name) {
        auto* list = Find<redere6::OutputListView>("lstCompositeFileList");
        const auto names = ListLines("lstCompositeFileList");
        // When the name is absent, find returns end and row equals the list's length, so the
        // assertion below fails and reports the name.
        const int row = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        ASSERT_LT(row, list->Count()) << name.toStdString();
        // Clicks the centre of the entry's visual rectangle, in the viewport's coordinates, which
        // is the widget the mouse event is sent to.
        const QRect item = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }
};

bool Holds(const std::vector<QString>& lines, const QString& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(CohesiveFiles, ListsTheRebuiltFilesWithTheProjectFileInFront) {
    RunSampleAndOpenViewer();

    EXPECT_TRUE(Find<QGroupBox>("fmeComposite")->isVisible());
    const auto names = ListLines("lstCompositeFileList");
    for (const char* file : {"sample.vbp", "frmMain.frm", "frmAbout.frm", "modMain.bas", "clsCounter.cls"})
        EXPECT_TRUE(Holds(names, file)) << file;
    // Page 0 holds the project file, which must be in front when the viewer opens.
    EXPECT_EQ(Find<QStackedWidget>("lstCompositeFiles")->currentIndex(), 0);
    EXPECT_TRUE(Holds(FrontLines(), "Name=\"SampleProject\""));
    for (const char* menu : {"mnuFile", "mnuOptions"}) EXPECT_FALSE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_FALSE(Action("mnuHelp")->isEnabled());
}

TEST_F(CohesiveFiles, BringsTheChosenFileToTheFront) {
    RunSampleAndOpenViewer();

    ClickEntry("modMain.bas");
    EXPECT_TRUE(Holds(FrontLines(), "Attribute VB_Name = \"modMain\""));
    ClickEntry("frmAbout.frm");
    EXPECT_TRUE(Holds(FrontLines(), "Attribute VB_Name = \"frmAbout\""));
    ClickEntry("sample.vbp");
    // Choosing the project file again brings page 0 back to the front.
    EXPECT_EQ(Find<QStackedWidget>("lstCompositeFiles")->currentIndex(), 0);
}

TEST_F(CohesiveFiles, ShowsEachFileFromItsFirstLine) {
    RunSampleAndOpenViewer();
    // Requiring more than one line keeps a one-line file from passing the scroll checks trivially.
    // The last check confirms that the top-left pixel falls in row 0.
    const auto expectFirstLine = [&](const std::string& when) {
        redere6::OutputListView* front = Front();
        ASSERT_GT(front->Count(), 1) << when;
        EXPECT_EQ(front->currentIndex().row(), 0) << when;
        EXPECT_TRUE(front->selectionModel()->isRowSelected(0)) << when;
        EXPECT_EQ(front->verticalScrollBar()->value(), 0) << when;
        EXPECT_EQ(front->horizontalScrollBar()->value(), 0) << when;
        EXPECT_EQ(front->indexAt(QPoint(1, 1)).row(), 0) << when;
    };
    expectFirstLine("opened");

    const auto names = ListLines("lstCompositeFileList");
    for (const QString& name : names) {
        ClickEntry(name);
        expectFirstLine(name.toStdString());
        // Read to its end: the next time it is chosen it starts again.
        Front()->scrollToBottom();
        // Scrolling to the bottom and the right edge means the next check can pass only if
        // choosing the file resets the view.
        Front()->horizontalScrollBar()->setValue(Front()->horizontalScrollBar()->maximum());
    }
    ClickEntry(names.front());
    expectFirstLine("chosen again");
    // Closing and reopening the viewer, and then rescaling, must each bring the first line back.
    Find<QPushButton>("cmdCompositeClose")->click();
    Action("mnuOptionsFiles")->trigger();
    expectFirstLine("opened again");
    Action("mnuScale1152")->trigger();
    expectFirstLine("rescaled");
}

TEST_F(CohesiveFiles, ShowsTheErrorBlockOfAFailedRunInTheSourceFilesFont) {
    RunSampleAndOpenViewer();
    // The sample run's font is kept before closing, to compare with the failed run's.
    const QFontInfo source(Front()->font());
    Find<QPushButton>("cmdCompositeClose")->click();
    // The same 800 x 600 layout, now chosen in the Scale menu.
    Action("mnuScale800")->trigger();
    OpenTarget(WriteBrokenTarget());
    Extract();
    Action("mnuOptionsFiles")->trigger();

    // ASSERT, because the font comparison only means something if the front file holds the error
    // block.
    ASSERT_TRUE(Holds(FrontLines(), ">>BEGIN ERROR DATA<<"));
    const QFontInfo errorBlock(Front()->font());
    EXPECT_EQ(errorBlock.family(), source.family());
    EXPECT_EQ(errorBlock.pixelSize(), source.pixelSize());
}

TEST_F(CohesiveFiles, CloseGivesTheMenusBack) {
    RunSampleAndOpenViewer();
    Find<QPushButton>("cmdCompositeClose")->click();

    EXPECT_FALSE(Find<QGroupBox>("fmeComposite")->isVisible());
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"}) EXPECT_TRUE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_TRUE(Action("mnuHelp")->isEnabled());
}

TEST_F(CohesiveFiles, ShowsEveryFileAtTheSamePlaceAfterARescale) {
    RunSampleAndOpenViewer();
    Action("mnuScale1152")->trigger();

    auto* stack = Find<QStackedWidget>("lstCompositeFiles");
    for (const QString& name : ListLines("lstCompositeFileList")) {
        ClickEntry(name);
        // After a rescale, every page must fill the stack's rectangle exactly, so each file sits
        // at the same place.
        EXPECT_EQ(stack->currentWidget()->geometry(), stack->rect()) << name.toStdString();
    }
    EXPECT_TRUE(Holds(FrontLines(), "Attribute VB_Name = \"clsCounter\"")) << "the last file listed is the class";
}

// The pixels of a viewer's row that differ from its background (the selection's, on the selected
// row), within the columns of one character and from a pixel row on.
struct Ink {
    bool Shown = false;      // a pixel of the character drawn below the baseline
    bool OnLastRow = false;  // one on the row's last pixel row, where a focus frame is drawn
};

// Grabs the viewport as an image and finds the character's columns from the advance widths of the
// text before and through it. The baseline comes from the font's height centred in the row plus
// its ascent. The background is sampled one pixel inside the row's left edge at mid-height, which
// on the selected row is the selection colour.
Ink InkBelowBaseline(const redere6::OutputListView& view, int row, int column) {
    const QImage image = view.viewport()->grab().toImage();
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    const QString line = view.Line(row);
    const QFontMetricsF metrics(view.font());
    // The style's margin before the text; the text centred in its row.
    const int left = rect.left() + view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // The span is trimmed one pixel on the left and two on the right. For example, a prefix
    // advance of 40.3 gives a first column of left + 41 + 1.
    const int first = left + static_cast<int>(std::ceil(metrics.horizontalAdvance(line.left(column)))) + 1;
    const int last = left + static_cast<int>(std::floor(metrics.horizontalAdvance(line.left(column + 1)))) - 2;
    const QFontMetrics whole(view.font());
    // For example, a row 20 pixels high with a font height of 16 and an ascent of 13 puts the
    // baseline at top + 2 + 13.
    const int baseline = rect.top() + (rect.height() - whole.height()) / 2 + whole.ascent();
    const QColor background = image.pixelColor(rect.left() + 1, rect.center().y());
    Ink ink;
    for (int y = baseline; y <= rect.bottom(); ++y)
        for (int x = first; x <= last; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - background.red()) +
                                 std::abs(pixel.green() - background.green()) +
                                 std::abs(pixel.blue() - background.blue());
            // Pixels whose summed channel difference from the background is below 96 count as
            // background, not ink.
            if (distance < 96) continue;
            ink.Shown = true;
            if (y == rect.bottom()) ink.OnLastRow = true;
        }
    return ink;
}

// An underscore of the monospaced text is drawn whole inside its row, with a pixel row to spare,
// at the smallest and the largest scale: on the selected first line and on a line below it.
TEST_F(CohesiveFiles, ShowsEveryUnderscoreWholeAtEveryScale) {
    RunSampleAndOpenViewer();
    ClickEntry("modMain.bas");
    for (const char* scale : {"mnuScale800", "mnuScale1280"}) {
        Action(scale)->trigger();
        // Processing events lets the rescale's layout and repaint happen before the viewport is
        // grabbed.
        QApplication::processEvents();
        const redere6::OutputListView* front = Front();
        int checked = 0;
        for (int row = 0; row < front->Count() && checked < 2; ++row) {
            const QString line = front->Line(row);
            const auto underscore = line.indexOf('_');
            // Rows without an underscore, or reaching past the viewport's bottom, are skipped,
            // since a cut-off row cannot be grabbed whole.
            if (underscore < 0 ||
                front->visualRect(front->model()->index(row, 0)).bottom() >= front->viewport()->height())
                continue;
            ++checked;
            const Ink ink = InkBelowBaseline(*front, row, static_cast<int>(underscore));
            EXPECT_TRUE(ink.Shown) << scale << ": " << line.toStdString();
            EXPECT_FALSE(ink.OnLastRow) << scale << ": " << line.toStdString();
        }
        EXPECT_EQ(checked, 2) << scale << ": the first line and one below it hold an underscore";
        // Row 0 must still be selected after the rescale, so the first row checked is drawn over
        // the selection's background.
        EXPECT_TRUE(front->selectionModel()->isRowSelected(0)) << scale;
    }
}

}  // namespace
}  // namespace guitest
