/*
 * Wraps every line of a text to a pixel width, measuring pieces in the given font and leaving the
 * choice of break points to BreakIntoLines.
 */
#include "shell/gui/BrokenLines.h"

#include <QFontMetricsF>
#include <QStringList>

#include "shell/model/DialogLines.h"

namespace redere6 {

QString BrokenToWidth(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    // BreakIntoLines hands out UTF-8 std::string pieces, so each is decoded back before the font
    // measures it.
    const TextWidth widthOf = [&metrics](std::string_view line) {
        return metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
    const QString end = text.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines;
    for (const QString& line : text.split(end))
        for (const std::string& part : BreakIntoLines(line.toStdString(), width, widthOf))
            lines.append(QString::fromStdString(part));
    return lines.join(end);
}

}  // namespace redere6
