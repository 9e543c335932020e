#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QListView>

#include "target/output/OutputList.h"

namespace redere6 {

class OutputListModel;

// A frame whose mouse-down positions matter (the hot spots) and that can be double-clicked.
class Frame final : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
signals:
    void Pressed(QPoint position);
    void DoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A picture box: shows a picture from its top-left corner, clipped, and takes clicks itself.
class PictureBox final : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
signals:
    void Clicked();
    void DoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Which line of a list is current when it is shown: the one its writer selected (the run's lists
// follow the run), or the first (a file opened to be read).
enum class ListStart { WritersLine, FirstLine };

// A list box over one of the core's output lists.
class OutputListView final : public QListView {
public:
    explicit OutputListView(QWidget* parent, ListStart start = ListStart::WritersLine);

    // Shows the list's lines, decoded with the target's code page.
    void Show(const OutputList& list, int codePage) {
        Sync(list.Lines(), list.Generation(), list.Selected(), codePage);
    }
    void Show(const SortedOutputList& list, int codePage) {
        Sync(list.Lines(), list.Generation(), list.Selected(), codePage);
    }
    // Shows nothing, and lets go of the list it showed.
    void Detach();
    // Makes the first line current and scrolls to the list's start.
    void ShowFirstLine();

    int Count() const;
    QString Line(int row) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Sync(const std::vector<std::string>& lines, std::size_t generation, long selected, int codePage);
    void ShowSelected();

    OutputListModel* model_;
    ListStart start_;
    long selected_ = -1;
    std::size_t selectedGeneration_ = 0;
};

}  // namespace redere6
