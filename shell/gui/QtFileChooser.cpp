#include "shell/gui/QtFileChooser.h"

#include <QFile>
#include <QFileDialog>

namespace redere6 {

std::optional<std::string> QtFileChooser::ChooseTarget(const std::string& startFolder) {
    QFileDialog dialog(parent_, "Open", QFile::decodeName(QByteArray::fromStdString(startFolder)));
    dialog.setObjectName("CommonDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The target is only read: the dialog offers no renaming or deleting either.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setNameFilter(QString::fromLatin1(kTargetFilter).section('|', 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace redere6
