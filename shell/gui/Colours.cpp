/*
 * Sets widget palettes so a background is painted: a fixed colour, the application's standard
 * window colour, or the standard text-area colours on a label.
 */
#include "shell/gui/Colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace redere6 {

void SetBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    // Window and Base both change, so plain widgets and text areas such as lists take the colour
    // alike.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    // Without autoFillBackground the Window colour is not painted behind the widget.
    control->setAutoFillBackground(true);
}

void SetDefaultBackground(QWidget* control) {
    const QPalette standard = QApplication::palette();
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, standard.color(QPalette::Window));
    palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void SetWindowColours(QWidget* control) {
    const QPalette standard = QApplication::palette();
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, standard.color(QPalette::Base));
    palette.setColor(QPalette::WindowText, standard.color(QPalette::Text));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace redere6
