#include "shell/gui/DoneDialog.h"

#include <QPushButton>
#include <QTextEdit>

#include "shell/gui/Colours.h"
#include "shell/gui/Controls.h"

namespace redere6 {

DoneDialog::DoneDialog(QWidget* parent, const DialogText& done, ScaleFactors factors)
    : ScaledDialog(parent, "frmKoruDone", QString::fromStdString(done.Caption), 3255, 4695, factors) {
    SetBackground(this, kLightGrey);
    FormBuilder& b = Builder();
    QPushButton* ok = b.Button("cmdOK", this, "OK", {1200, 4080, 735, 375});
    Frame* frame = b.MakeFrame("fmeDetails", this, "Details...", {240, 0, 2775, 3975});
    QTextEdit* text =
        CentredTextBox(b, "txtKoruDone", frame, {120, 240, 2535, 3615}, {.Base = TwipRect{120, 240, 2535, 3525}});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ScaleAndCentre();
    // Broken for the box as scaled: a long path or name at its separators, a command whole.
    SetCentredText(text, TextBrokenToFit(text, QString::fromStdString(done.Text)));
    // The lines of a long output folder's path and of the notices show whole, OK below them.
    GrowToShowText(text, frame, {ok});
    ok->setFocus();
}

}  // namespace redere6
