#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "shell/gui/Fonts.h"

namespace {

// Whatever this machine calls "monospace" (a ctest entry makes it a proportional face), the
// rebuilt files are shown in a fixed-pitch font: narrow and wide letters take the same room.
TEST(FixedPitchFont, IsFixedPitchAtEveryScaledSize) {
    for (const double points : {9.0, 9.0 * 1.28, 9.0 * 1.44, 9.0 * 1.6}) {
        const QFont font = redere6::FixedSystemFont(points);
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
        const QFontMetricsF metrics(font);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("iiiiiiii"), metrics.horizontalAdvance("WWWWWWWW"))
            << QFontInfo(font).family().toStdString() << " at " << points;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), points);
    }
}

}  // namespace
