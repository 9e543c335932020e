#include "shell/gui/ErrorDialog.h"

#include <QPushButton>
#include <QTextEdit>

#include "shell/gui/Colours.h"
#include "shell/gui/Controls.h"
#include "shell/gui/HotSpot.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {
// In twips within the Error frame, bounds included.
constexpr HotSpot kOffsetHotSpot{360, 390, 90, 135};
}  // namespace

ErrorDialog::ErrorDialog(QWidget* parent, const DialogText& error, std::uint64_t errorFilePosition,
                         ScaleFactors factors)
    : ScaledDialog(parent, "frmKoruError", "Error Report", 4710, 2520, factors), errorFilePosition_(errorFilePosition) {
    SetBackground(this, kLightGrey);
    FormBuilder& b = Builder();
    QPushButton* ok = b.Button("cmdOK", this, "OK", {1920, 1920, 735, 375});
    Frame* frame = b.MakeFrame("fmeError", this, QString::fromStdString(error.Caption), {360, 120, 3975, 1575});
    txtKoruError_ = CentredTextBox(b, "txtKoruError", frame, {120, 240, 3735, 1215});
    txtKoruError_->viewport()->setCursor(Qt::ArrowCursor);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(frame, &Frame::Pressed, this, &ErrorDialog::OnFramePressed);
    ScaleAndCentre();
    // Broken for the box as scaled: a path or a command stays whole on a line of its own.
    SetCentredText(txtKoruError_, TextBrokenToFit(txtKoruError_, QString::fromStdString(error.Text)));
    // A long remedy (a command on a long path) shows every line whole, OK below it.
    GrowToShowText(txtKoruError_, frame, {ok});
    ok->setFocus();
}

QString ErrorDialog::OffsetLine(std::uint64_t errorFilePosition) {
    return QString(" (Error offset at %1d/%2h)")
        .arg(errorFilePosition)
        .arg(QString::fromStdString(NumberToHex32(static_cast<double>(errorFilePosition))));
}

void ErrorDialog::OnFramePressed(QPoint position) {
    if (!kOffsetHotSpot.Contains(position)) return;
    QTextCursor end(txtKoruError_->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    end.insertText(OffsetLine(errorFilePosition_));
}

}  // namespace redere6
