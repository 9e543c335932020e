/*
 * Shows a dialog with the program's name and version in a centred, read-only text box. The
 * constructor lays out the OK button, frame and box, and each showing of the dialog rescales it
 * and sets the text.
 */
#include "shell/gui/AboutDialog.h"

#include <QPushButton>
#include <QTextEdit>

#include "platform/Version.h"
#include "shell/gui/Colours.h"
#include "shell/gui/Controls.h"

namespace redere6 {

AboutDialog::AboutDialog(QWidget* parent, ScaleFactors factors)
    : ScaledDialog(parent, "frmKoruAbout", "About KORU...", 3780, 2730, factors) {
    SetBackground(this, kLightGrey);
    FormBuilder& b = Builder();
    // Geometry is given as left, top, width and height in the units that ScaledDialog scales.
    QPushButton* ok = b.Button("cmdOK", this, "OK", {1560, 2160, 735, 375});
    Frame* frame = b.MakeFrame("fmeAbout", this, "About", {360, 120, 3135, 1932});
    txtKoruAbout_ = CentredTextBox(b, "txtKoruAbout", frame, {120, 240, 2895, 1572});
    // OK closes the dialog by accepting it.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ScaleAndCentre();
    ok->setFocus();
}

QString AboutDialog::AboutText() {
    // A line of 34 dashes, placed above and below the version.
    const QString rule(34, '-');
    // Lines end in "\r\n". For example, major 1, minor 2 and revision 3 give "Ver: 1.2.3".
    return QString("REDERE6\r\n%1\r\nVer: %2.%3.%4\r\n\r\n%1\r\n")
        .arg(rule)
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Each activation lays the dialog out anew and sets its text.
    ScaleAndCentre();
    SetCentredText(txtKoruAbout_, AboutText());
    // The base handler runs after the layout and text are set, so the dialog is shown already
    // filled in.
    ScaledDialog::showEvent(event);
}

}  // namespace redere6
