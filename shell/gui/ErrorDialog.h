#pragma once

#include <cstdint>

#include "shell/gui/ScaledDialog.h"
#include "shell/model/WindowModel.h"

class QTextEdit;

namespace redere6 {

// frmKoruError: a failed or aborted run, as the error reporter left it in the window.
class ErrorDialog final : public ScaledDialog {
public:
    ErrorDialog(QWidget* parent, const DialogText& error, std::uint64_t errorFilePosition, ScaleFactors factors);

    // The line that the hot spot of the Error frame appends.
    static QString OffsetLine(std::uint64_t errorFilePosition);

private:
    void OnFramePressed(QPoint position);

    QTextEdit* txtKoruError_;
    std::uint64_t errorFilePosition_;
};

}  // namespace redere6
