#pragma once

#include <QString>

#include "shell/gui/ScaledDialog.h"

class QLineEdit;

namespace redere6 {

// frmKoruPassword: asks for the access code of the hidden mode.
class PasswordDialog final : public ScaledDialog {
public:
    PasswordDialog(QWidget* parent, ScaleFactors factors);

    // The box's text after OK; empty after Cancel.
    QString Entry() const { return entry_; }

private:
    QLineEdit* txtPassword_;
    QString entry_;
};

}  // namespace redere6
