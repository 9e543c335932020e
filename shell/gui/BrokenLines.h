#pragma once

#include <QFont>
#include <QString>

namespace redere6 {

// The text (lines ended by CR LF or LF) with each line broken to fit `width` pixels in `font`
// (BreakIntoLines), the lines joined as the text joined them.
QString BrokenToWidth(const QString& text, const QFont& font, double width);

}  // namespace redere6
