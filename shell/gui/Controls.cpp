#include "shell/gui/Controls.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "shell/gui/OutputListModel.h"

namespace redere6 {

void Frame::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint());
    QGroupBox::mousePressEvent(event);
}

void Frame::mouseDoubleClickEvent(QMouseEvent* event) {
    emit DoubleClicked();
    QGroupBox::mouseDoubleClickEvent(event);
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // The box itself takes the click: a picture box inside another does not pass it on.
    event->accept();
    emit Clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DoubleClicked();
}

OutputListView::OutputListView(QWidget* parent, ListStart start)
    : QListView(parent), model_(new OutputListModel(this)), start_(start) {
    model_->SetFont(font());
    setModel(model_);
    // Every row has the width of the widest line: the view need not measure 25,000 rows itself.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
}

void OutputListView::Sync(const std::vector<std::string>& lines, std::size_t generation, long selected, int codePage) {
    model_->SetCodePage(codePage);
    model_->Sync(lines, generation);
    // The writer's selection moves the list to its end; a line the user picked stays picked.
    if (selected == selected_ && generation == selectedGeneration_) return;
    selected_ = selected;
    selectedGeneration_ = generation;
    ShowSelected();
}

void OutputListView::ShowSelected() {
    if (start_ == ListStart::FirstLine) {
        ShowFirstLine();
        return;
    }
    if (selected_ < 0 || selected_ >= Count()) return;
    const QModelIndex index = model_->index(static_cast<int>(selected_));
    setCurrentIndex(index);
    scrollTo(index);
}

void OutputListView::ShowFirstLine() {
    if (Count() > 0) setCurrentIndex(model_->index(0));
    scrollToTop();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void OutputListView::Detach() {
    static const std::vector<std::string> kNoLines;
    model_->Sync(kNoLines, 0);
    selected_ = -1;
}

int OutputListView::Count() const { return model_->rowCount(); }

QString OutputListView::Line(int row) const { return model_->data(model_->index(row), Qt::DisplayRole).toString(); }

void OutputListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // Measured anew in the new font; the rows start over, so the writer's line is selected again.
    model_->SetFont(font());
    ShowSelected();
}

}  // namespace redere6
