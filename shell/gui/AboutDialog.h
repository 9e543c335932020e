#pragma once

#include "shell/gui/ScaledDialog.h"

class QTextEdit;

namespace redere6 {

// frmKoruAbout: the program's name and version.
class AboutDialog final : public ScaledDialog {
public:
    AboutDialog(QWidget* parent, ScaleFactors factors);

    // The text the dialog shows, lines ended by CR LF.
    static QString AboutText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* txtKoruAbout_;
};

}  // namespace redere6
