/*
 * Polls the application's active modal widget every 10 ms and hands each newly visible one to the
 * handler once.
 */
#include "shell/gui/ModalDialogDriver.h"

#include <QApplication>
#include <QWidget>

namespace redere6 {

ModalDialogDriver::ModalDialogDriver(Handler handler) : handler_(std::move(handler)) {
    connect(&timer_, &QTimer::timeout, this, &ModalDialogDriver::Poll);
    timer_.start(10);
}

void ModalDialogDriver::Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    // handled_ keeps a dialog left open from being handled twice.
    if (!dialog || dialog == handled_ || !dialog->isVisible()) return;
    handled_ = dialog;
    handler_(dialog);
}

}  // namespace redere6
