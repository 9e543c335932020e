#pragma once

#include <QFont>

namespace redere6 {

// "MS Sans Serif" of the design: the system's sans-serif font, drawn semi-condensed, since its
// letters are wider than the design's and the controls keep the design's rectangles.
QFont SansSerifFont(double points);
// "Fixedsys" of the design: a fixed-pitch font of this machine, whatever its desktop calls "monospace".
QFont FixedSystemFont(double points);

}  // namespace redere6
