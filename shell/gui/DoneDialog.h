#pragma once

#include "shell/gui/ScaledDialog.h"
#include "shell/model/WindowModel.h"

namespace redere6 {

// frmKoruDone: the summary of a finished run, as the run left it in the window.
class DoneDialog final : public ScaledDialog {
public:
    DoneDialog(QWidget* parent, const DialogText& done, ScaleFactors factors);
};

}  // namespace redere6
