#include "shell/gui/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace redere6 {

QFont SansSerifFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    font.setPointSizeF(points);
    return font;
}

QFont FixedSystemFont(double points) {
    // The desktop's fixed font need not be fixed-pitch (fontconfig may map "monospace" to a face
    // that does not declare itself so): known monospace families first, the desktop's after them.
    QFont font;
    font.setFamilies({"DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS",
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    if (QFontInfo(font).fixedPitch()) return font;
    // None of them is installed: any fixed-pitch family of this machine.
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family) || QFontDatabase::isPrivateFamily(family)) continue;
        font.setFamilies({family});
        break;
    }
    return font;
}

}  // namespace redere6
