#pragma once

#include <QColor>

class QWidget;

namespace redere6 {

inline const QColor kLightGrey(0xC0, 0xC0, 0xC0);      // &H00C0C0C0&
inline const QColor kProgressTrack(0xE0, 0xE0, 0xE0);  // &H00E0E0E0&
inline const QColor kProgressBar(0x40, 0x40, 0x40);    // &H00404040&

// The control and the children that keep their palette get this background.
void SetBackground(QWidget* control, const QColor& colour);
// The toolkit's own background for windows ("default background" of the design).
void SetDefaultBackground(QWidget* control);
// A label in the colours of a text window (white, dark text).
void SetWindowColours(QWidget* control);

}  // namespace redere6
