#pragma once

#include "platform/FileChooser.h"

class QWidget;

namespace redere6 {

// File > Open's dialog as the toolkit's file dialog.
class QtFileChooser final : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> ChooseTarget(const std::string& startFolder) override;

private:
    QWidget* parent_;
};

}  // namespace redere6
