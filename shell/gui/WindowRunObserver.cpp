#include "shell/gui/WindowRunObserver.h"

#include <QCoreApplication>

#include "shell/gui/MainWindow.h"

namespace redere6 {

void WindowRunObserver::OnYield(const WindowModel&) {
    if (std::chrono::steady_clock::now() < nextRefresh_) return;
    window_.Refresh();
    QCoreApplication::processEvents();
    // Counted from the end of the events, so that a slow repaint still leaves the run its time.
    nextRefresh_ = std::chrono::steady_clock::now() + kRefreshInterval;
}

void WindowRunObserver::ShowDone(const WindowModel&) { window_.ShowDoneDialog(); }

void WindowRunObserver::ShowError(const WindowModel&) { window_.ShowErrorDialog(); }

}  // namespace redere6
