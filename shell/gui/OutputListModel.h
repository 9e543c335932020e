#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <array>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace redere6 {

// A list box's rows over one of the core's output lists. Sync shows what the list holds now:
// it appends the new lines while the list only grew, and starts over otherwise.
class OutputListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Sync(const std::vector<std::string>& lines, std::size_t generation);
    // The list's font: every row is as wide as the widest line, so the scroll bar reaches it.
    void SetFont(const QFont& font);
    // The code page the lines are decoded with; a new one measures the lines again.
    void SetCodePage(int codePage);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void MeasureAll();
    void MeasureFrom(std::size_t first);

    const std::vector<std::string>* lines_ = nullptr;
    std::size_t shown_ = 0;
    std::size_t generation_ = 0;
    QFont font_;
    int codePage_ = kDefaultCodePage;
    std::array<int, 256> advances_{};  // by byte of the code page, in the list's font
    int widest_ = 0;
    int lineHeight_ = 0;
};

}  // namespace redere6
