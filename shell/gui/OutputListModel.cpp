#include "shell/gui/OutputListModel.h"

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <algorithm>
#include <string_view>

#include "shell/gui/TargetText.h"

namespace redere6 {

namespace {
// Room for the item's margins beside the text.
constexpr int kItemMargin = 10;

// A row's height: the font's ascent and descent, and more where the glyphs that reach lowest (the
// underscore foremost, which a monospaced face may draw below its descent) would touch the row's
// last pixel or pass it, where the row clips them and a selected row's focus frame covers them.
int LineHeight(const QFontMetrics& metrics) {
    const int lowestInk = metrics.boundingRect(QStringLiteral("_gjpqy|()[]{}")).bottom();
    const int below = std::max(metrics.descent(), lowestInk + 2);
    // The text is centred in its row: what is added below is added above as well.
    return metrics.height() + 2 * (below - metrics.descent());
}
}  // namespace

void OutputListModel::Sync(const std::vector<std::string>& lines, std::size_t generation) {
    const bool grewOnly = lines_ == &lines && generation == generation_ && lines.size() >= shown_;
    if (!grewOnly) {
        beginResetModel();
        lines_ = &lines;
        generation_ = generation;
        shown_ = lines.size();
        widest_ = 0;
        MeasureFrom(0);
        endResetModel();
        return;
    }
    if (lines.size() == shown_) return;
    const std::size_t first = shown_;
    const int oldWidest = widest_;
    MeasureFrom(first);
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(lines.size()) - 1);
    shown_ = lines.size();
    endInsertRows();
    // The rows' common width grew: the view lays out again.
    if (widest_ != oldWidest) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
}

void OutputListModel::SetFont(const QFont& font) {
    font_ = font;
    MeasureAll();
}

void OutputListModel::SetCodePage(int codePage) {
    if (codePage == codePage_) return;
    codePage_ = codePage;
    MeasureAll();
}

void OutputListModel::MeasureAll() {
    const QFontMetrics metrics(font_);
    lineHeight_ = LineHeight(metrics);
    // A lead byte of a double-byte code page counts as the character its own value names: two of
    // them come near the width of the character they make.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        advances_[static_cast<std::size_t>(byte)] =
            metrics.horizontalAdvance(FromTargetText(std::string_view(&c, 1), codePage_));
    }
    if (!lines_) return;
    beginResetModel();
    widest_ = 0;
    MeasureFrom(0);
    endResetModel();
}

void OutputListModel::MeasureFrom(std::size_t first) {
    if (!lines_) return;
    // The sum of the characters' advances: near enough for a scroll range, and it spares shaping
    // every line of a run that writes hundreds of thousands.
    for (std::size_t i = first; i < lines_->size(); ++i) {
        int width = 0;
        for (char c : (*lines_)[i]) width += advances_[static_cast<unsigned char>(c)];
        widest_ = std::max(widest_, width);
    }
}

int OutputListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant OutputListModel::data(const QModelIndex& index, int role) const {
    const auto row = static_cast<std::size_t>(index.row());
    if (!lines_ || !index.isValid() || row >= shown_ || row >= lines_->size()) return {};
    switch (role) {
        case Qt::DisplayRole: return FromTargetText((*lines_)[row], codePage_);
        case Qt::SizeHintRole: return QSize(widest_ + kItemMargin, lineHeight_);
        default: return {};
    }
}

}  // namespace redere6
