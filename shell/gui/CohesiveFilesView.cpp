/*
 * Keeps a name list and a stack of list pages, one page per rebuilt file, in step with the shared
 * WindowModel. Open sizes the stack to CompositeIndex + 1 pages, refills them and the names, then
 * shows the frame. Choose brings forward the page whose Tag, once decoded, equals the chosen name,
 * and Detach empties every page.
 */
#include "shell/gui/CohesiveFilesView.h"

#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

#include "shell/gui/Controls.h"
#include "shell/gui/TargetText.h"

namespace redere6 {

namespace {
// Every page in the stack is made by this class as an OutputListView, which the cast relies on.
OutputListView* Page(const MainControls& c, int index) {
    return static_cast<OutputListView*>(c.lstCompositeFiles->widget(index));
}
}  // namespace

CohesiveFilesView::CohesiveFilesView(const MainControls& controls, const WindowModel& window)
    : c_(controls), window_(window) {
    // Element 0 of the design; the others come with the runs.
    auto* first = new OutputListView(c_.lstCompositeFiles, ListStart::FirstLine);
    first->setObjectName("lstCompositeFiles(0)");
    c_.lstCompositeFiles->addWidget(first);
    first->Show(window_.CompositeFiles[0].Lines, window_.CodePage);
    c_.lstCompositeFileList->Show(window_.CompositeFileList, window_.CodePage);

    // Keyboard moves change the current row; the click signals also cover a click on the row that
    // is already current, which emits no change.
    QObject::connect(c_.lstCompositeFileList->selectionModel(), &QItemSelectionModel::currentChanged,
                     c_.lstCompositeFileList, [this](const QModelIndex& index) { Choose(index.row()); });
    QObject::connect(c_.lstCompositeFileList, &QListView::clicked, c_.lstCompositeFileList,
                     [this](const QModelIndex& index) { Choose(index.row()); });
    QObject::connect(c_.lstCompositeFileList, &QListView::doubleClicked, c_.lstCompositeFileList,
                     [this](const QModelIndex& index) { Choose(index.row()); });
}

void CohesiveFilesView::Open() {
    // Pages 0 to CompositeIndex are shown: a CompositeIndex of 2 means three pages.
    const int lists = window_.CompositeIndex + 1;
    while (c_.lstCompositeFiles->count() > lists) {
        QWidget* extra = c_.lstCompositeFiles->widget(c_.lstCompositeFiles->count() - 1);
        c_.lstCompositeFiles->removeWidget(extra);
        delete extra;
    }
    while (c_.lstCompositeFiles->count() < lists) {
        auto* page = new OutputListView(c_.lstCompositeFiles, ListStart::FirstLine);
        // The page is named before it is added, so the count is its own index: with two pages
        // present it becomes lstCompositeFiles(2).
        page->setObjectName(QString("lstCompositeFiles(%1)").arg(c_.lstCompositeFiles->count()));
        c_.lstCompositeFiles->addWidget(page);
    }
    // Kept pages are refilled too, so each shows the model's current lines.
    for (int i = 0; i < lists; ++i)
        Page(c_, i)->Show(window_.CompositeFiles[static_cast<std::size_t>(i)].Lines, window_.CodePage);
    c_.lstCompositeFileList->Show(window_.CompositeFileList, window_.CodePage);

    c_.fmeComposite->show();
    c_.fmeComposite->raise();
    c_.lstCompositeFiles->setCurrentIndex(0);
    Page(c_, 0)->ShowFirstLine();
    // Choose(0) is called directly because setting a row that is already current emits no
    // currentChanged.
    if (c_.lstCompositeFileList->Count() > 0) {
        c_.lstCompositeFileList->setCurrentIndex(c_.lstCompositeFileList->model()->index(0, 0));
        Choose(0);
    }
}

void CohesiveFilesView::Close() { c_.fmeComposite->hide(); }

void CohesiveFilesView::Detach() {
    for (int i = 0; i < c_.lstCompositeFiles->count(); ++i) Page(c_, i)->Detach();
}

void CohesiveFilesView::Choose(int entry) {
    if (entry < 0 || entry >= c_.lstCompositeFileList->Count()) return;
    const QString name = c_.lstCompositeFileList->Line(entry);
    // Bounded by the stack as well, so a name list that is ahead of the pages never reaches a
    // missing page.
    const int lists = std::min(window_.CompositeIndex + 1, c_.lstCompositeFiles->count());
    for (int i = 0; i < lists; ++i) {
        // The first page whose decoded Tag matches wins; with no match the current page stays in
        // front.
        if (FromTargetText(window_.CompositeFiles[static_cast<std::size_t>(i)].Tag, window_.CodePage) != name) continue;
        c_.lstCompositeFiles->setCurrentIndex(i);
        Page(c_, i)->ShowFirstLine();
        return;
    }
}

}  // namespace redere6
