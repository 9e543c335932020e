/*
 * Builds the password dialog at its fixed twip size and keeps in entry_ what OK or Cancel leaves
 * behind, which Entry() reports once the dialog has closed.
 */
#include "shell/gui/PasswordDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace redere6 {

PasswordDialog::PasswordDialog(QWidget* parent, ScaleFactors factors)
    : ScaledDialog(parent, "frmKoruPassword", "Enter Password...", 2250, 1200, factors) {
    FormBuilder& b = Builder();
    txtPassword_ = b.TextBox("txtPassword", this, "(Enter Password)", {228, 228, 1776, 300}, false);
    txtPassword_->setAlignment(Qt::AlignCenter);
    QPushButton* ok = b.Button("OKButton", this, "OK", {240, 732, 720, 264});
    QPushButton* cancel = b.Button("CancelButton", this, "Cancel", {1080, 720, 972, 288});
    connect(ok, &QPushButton::clicked, this, [this] {
        // The text is stored before accept() so that it is in place when exec() returns.
        entry_ = txtPassword_->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cleared so that a Cancel after an earlier OK still reports an empty entry.
        entry_.clear();
        reject();
    });
    ScaleFontAndCentre();
}

}  // namespace redere6
