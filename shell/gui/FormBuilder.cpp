/*
 * Creates a window's controls, names each one, places it at its design rectangle and records it in
 * the DesignLayout, which lays it out again for the Scale menu. Every factory goes through Place
 * and PlaceWidget, so the layout holds its entries in creation order, and parents made before
 * their children are snapped before them.
 */
#include "shell/gui/FormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "shell/gui/Controls.h"
#include "shell/gui/Fonts.h"

namespace redere6 {

void FormBuilder::PlaceWidget(QWidget* control, const char* name, TwipRect design, const Placement& placement) {
    control->setObjectName(QString::fromLatin1(name));
    // This uses default ScaleFactors; Apply later sets the geometry again from the base rectangle
    // times the chosen factors.
    control->setGeometry(DesignLayout::ToPixels(design, {}));
    // A control whose font the Scale menu leaves alone keeps the design font of its own.
    if (placement.Font == FontRule::Kept) control->setFont(SansSerifFont(kScaledFontPoints));
    // Without a Base the design rectangle is also the scaled one; DoneDialog's text box passes a
    // base that is 90 twips shorter.
    layout_.Add(control, placement.Base.value_or(design), placement.Font);
}

Frame* FormBuilder::MakeFrame(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p) {
    auto* frame = Place(new Frame(caption, parent), name, design, p);
    // A frame hides what lies under it, as the design's frames do.
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel* FormBuilder::Label(const char* name, QWidget* parent, const QString& caption, TwipRect design, Placement p) {
    auto* label = Place(new QLabel(caption, parent), name, design, p);
    // Plain text, so a caption that holds markup characters shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* FormBuilder::BoxedLabel(const char* name, QWidget* parent, const QString& caption, TwipRect design,
                                Placement p) {
    QLabel* label = Label(name, parent, caption, design, p);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* FormBuilder::TextBox(const char* name, QWidget* parent, const QString& text, TwipRect design, bool locked,
                                Placement p) {
    auto* box = Place(new QLineEdit(text, parent), name, design, p);
    // A read-only line edit still lets its text be selected and copied.
    box->setReadOnly(locked);
    // With the cursor at 0 a text longer than the box shows its start.
    box->setCursorPosition(0);
    return box;
}

QPushButton* FormBuilder::Button(const char* name, QWidget* parent, const QString& caption, TwipRect design,
                                 Placement p) {
    auto* button = Place(new QPushButton(caption, parent), name, design, p);
    // Enter presses the button that has the focus, in a dialog and on the main window alike.
    button->setAutoDefault(true);
    return button;
}

QRadioButton* FormBuilder::Option(const char* name, QWidget* parent, const QString& caption, TwipRect design,
                                  Placement p) {
    return Place(new QRadioButton(caption, parent), name, design, p);
}

OutputListView* FormBuilder::ListBox(const char* name, QWidget* parent, TwipRect design, Placement p) {
    // These lists take ListStart::WritersLine, the constructor's default, and so follow their
    // writer's selection.
    return Place(new OutputListView(parent), name, design, p);
}

PictureBox* FormBuilder::Picture(const char* name, QWidget* parent, TwipRect design, Placement p) {
    auto* picture = Place(new PictureBox(parent), name, design, p);
    // Filled, so the box covers what lies beneath it.
    picture->setAutoFillBackground(true);
    return picture;
}

QScrollBar* FormBuilder::ScrollBar(const char* name, QWidget* parent, Qt::Orientation orientation, TwipRect design,
                                   Placement p) {
    // A scroll bar shows no text: its font never changes.
    p.Font = FontRule::Kept;
    // Whatever Font the caller passed, PlaceWidget gives a scroll bar the design sans-serif font
    // and the layout leaves it unscaled.
    return Place(new QScrollBar(orientation, parent), name, design, p);
}

}  // namespace redere6
