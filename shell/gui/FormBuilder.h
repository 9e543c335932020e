#pragma once

#include <QString>
#include <optional>

#include "shell/gui/DesignLayout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace redere6 {

class Frame;
class OutputListView;
class PictureBox;

// Where a control stands beside its design rectangle.
struct Placement {
    std::optional<TwipRect> Base;  // the Scale menu's base rectangle, when not the design one
    FontRule Font = FontRule::Scaled;
};

// Creates a window's controls by their design names, places them at their design rectangles and
// records their base rectangles for the Scale menu.
class FormBuilder {
public:
    explicit FormBuilder(DesignLayout& layout) : layout_(layout) {}

    template <class Control>
    Control* Place(Control* control, const char* name, TwipRect design, Placement placement = {}) {
        PlaceWidget(control, name, design, placement);
        return control;
    }

    Frame* MakeFrame(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p = {});
    QLabel* Label(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p = {});
    // A label with a single border, its text centred.
    QLabel* BoxedLabel(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p = {});
    // A locked box is read-only.
    QLineEdit* TextBox(const char* name, QWidget* parent, const QString& text, TwipRect design, bool locked,
                       Placement p = {});
    QPushButton* Button(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p = {});
    QRadioButton* Option(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p = {});
    OutputListView* ListBox(const char* name, QWidget* parent, TwipRect design, Placement p = {});
    PictureBox* Picture(const char* name, QWidget* parent, TwipRect design, Placement p = {});
    QScrollBar* ScrollBar(const char* name, QWidget* parent, Qt::Orientation orientation, TwipRect design,
                          Placement p = {});

private:
    void PlaceWidget(QWidget* control, const char* name, TwipRect design, const Placement& placement);
    DesignLayout& layout_;
};

}  // namespace redere6
