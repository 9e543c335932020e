#include "shell/gui/Fonts.h"

#include <QFontDatabase>

namespace redere6 {

QFont SansSerifFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    font.setPointSizeF(points);
    return font;
}

QFont FixedSystemFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    return font;
}

}  // namespace redere6
