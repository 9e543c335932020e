/*
 * Checks that the two percentage counters are drawn like the labels beside them, at start-up and
 * again after each Scale menu item. Both must have the same pixel font size, the same baseline and
 * the same digit height. The check sets counters and labels to "000" and grabs the central widget
 * as an image. InkRowsIn then finds the first and last rows with dark pixels inside each widget's
 * rectangle, and the tests compare those rows.
 */
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "tests/gui/ScaleCases.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// The first and last rows of a picture's area that hold dark (text) pixels; -1 when none.
struct InkRows {
    int Top = -1, Bottom = -1;
};

InkRows InkRowsIn(const QImage& image, const QRect& area) {
    InkRows rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A row counts as ink once one pixel is darker than grey 96; the break moves on to the
            // next row. Example: dark pixels only in rows 10 to 17 give Top 10 and Bottom 17.
            if (qGray(image.pixel(x, y)) >= 96) continue;
            if (rows.Top < 0) rows.Top = y;
            rows.Bottom = y;
            break;
        }
    }
    return rows;
}

class ProgressCounters : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void ExpectDrawnLikeTheirLabels() const {
        QWidget* client = window->centralWidget();
        for (const auto& [counterName, labelName] :
             {std::pair{"lblControlPct", "lblPass"}, {"lblProcPct", "lblProcedureProgressText"}}) {
            SCOPED_TRACE(counterName);
            auto* counter = Find<QLabel>(counterName);
            auto* label = Find<QLabel>(labelName);
            // Digits only: each stands on the baseline and reaches the digits' height.
            for (QLabel* shown : {counter, label}) {
                shown->setText("000");
                shown->show();
            }
            // QFontInfo gives the pixel size the font actually resolved to, not the one requested.
            EXPECT_EQ(QFontInfo(counter->font()).pixelSize(), QFontInfo(label->font()).pixelSize());
            EXPECT_GE(counter->contentsRect().width(), counter->fontMetrics().horizontalAdvance("(000/000)"))
                << "the caption at rest is not cut";

            const QImage image = client->grab().toImage();
            // Widget geometries are used directly as image coordinates, which only holds when the
            // grab is one device pixel per pixel.
            ASSERT_EQ(image.size(), client->size()) << "drawn at one device pixel per pixel";
            // lblPass reaches under the start of its counter: its own text lies left of it.
            QRect labelArea = label->geometry();
            // The label's area is cut off one pixel left of the counter, so the counter's digits
            // are not counted as the label's ink.
            labelArea.setRight(std::min(labelArea.right(), counter->x() - 1));
            const InkRows counterInk = InkRowsIn(image, counter->geometry());
            const InkRows labelInk = InkRowsIn(image, labelArea);
            ASSERT_GE(counterInk.Top, 0);
            ASSERT_GE(labelInk.Top, 0);
            // Equal last ink rows put both texts on one baseline; equal spans mean the digits are
            // equally high.
            EXPECT_EQ(counterInk.Bottom, labelInk.Bottom) << "the baseline";
            EXPECT_EQ(counterInk.Bottom - counterInk.Top, labelInk.Bottom - labelInk.Top) << "the digits' height";
        }
    }
};

TEST_P(ProgressCounters, AreDrawnInTheirLabelsFontOnTheLabelsBaseline) {
    StartWindow();
    {
        SCOPED_TRACE("the start-up layout");
        ExpectDrawnLikeTheirLabels();
    }
    // The Scale item rescales the window, so the checks run again at the new factors.
    Action(GetParam().Item)->trigger();
    ExpectDrawnLikeTheirLabels();
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgressCounters, ScaleItems(), ScaleItemName);

}  // namespace
}  // namespace guitest
