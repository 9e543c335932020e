#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace redere6 {

// Answers the modal dialogs of the window as they open, for its tests and its renders: each new
// modal dialog is handed once to the handler, which reads it and closes it.
class ModalDialogDriver final : public QObject {
public:
    using Handler = std::function<void(QWidget* dialog)>;
    explicit ModalDialogDriver(Handler handler);

private:
    void Poll();

    Handler handler_;
    QTimer timer_;
    QPointer<QWidget> handled_;
};

}  // namespace redere6
