/*
 * Builds the main window's menu bar: File, Options, Scale and a bare Help item, each action and
 * menu named with its design name so it can be found by object name. The four Scale items share
 * one exclusive QActionGroup, and CheckedScale reads back which of them is checked. Options holds
 * hidden entries: a separator, a disabled Verbose item and Display Composite Files, whose
 * visibility the main window later sets from its model.
 */
#include "shell/gui/MainMenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace redere6 {

namespace {

// Captions keep their &, so Qt underlines the next letter as the access key.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* Menu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

ScaleItem MainMenus::CheckedScale() const {
    // Tested in the order 800, 1024, 1152; none of them checked means 1280.
    for (ScaleItem item : {ScaleItem::Scale800, ScaleItem::Scale1024, ScaleItem::Scale1152})
        if (ScaleItems[static_cast<std::size_t>(item)]->isChecked()) return item;
    return ScaleItem::Scale1280;
}

MainMenus BuildMainMenus(QMenuBar* bar) {
    MainMenus m;
    m.mnuFile = Menu(bar, "mnuFile", "&File");
    m.mnuFileOpen = Item(m.mnuFile, "mnuFileOpen", "&Open");
    m.mnuFile->addSeparator();
    m.mnuFileAbout = Item(m.mnuFile, "mnuFileAbout", "&About");
    m.mnuFile->addSeparator();
    m.mnuFileExit = Item(m.mnuFile, "mnuFileExit", "&Exit");

    m.mnuOptions = Menu(bar, "mnuOptions", "&Options");
    m.mnuOptions->addSeparator()->setVisible(false);
    m.mnuOptionsVerbose = Item(m.mnuOptions, "mnuOptionsVerbose", "&Verbose");
    m.mnuOptionsVerbose->setCheckable(true);
    m.mnuOptionsVerbose->setVisible(false);
    m.mnuOptionsVerbose->setEnabled(false);
    m.mnuOptionsOffset = Item(m.mnuOptions, "mnuOptionsOffset", "Display data &OFFSETS");
    m.mnuOptionsOffset->setCheckable(true);
    m.mnuOptionsTokens = Item(m.mnuOptions, "mnuOptionsTokens", "&CODE Display...");
    m.mnuOptionsFiles = Item(m.mnuOptions, "mnuOptionsFiles", "Display Composite &FILES");
    m.mnuOptionsFiles->setVisible(false);

    m.mnuScale = Menu(bar, "mnuScale", "&Scale");
    // A QActionGroup is exclusive by default: checking one Scale item unchecks the others, which
    // keeps exactly one checked for CheckedScale.
    auto* group = new QActionGroup(m.mnuScale);
    const char* names[] = {"mnuScale800", "mnuScale1024", "mnuScale1152", "mnuScale1280"};
    const char* captions[] = {"800x&600", "1024x&768", "1152x&864", "1280x&1024"};
    for (std::size_t i = 0; i < m.ScaleItems.size(); ++i) {
        m.ScaleItems[i] = Item(m.mnuScale, names[i], captions[i]);
        m.ScaleItems[i]->setCheckable(true);
        group->addAction(m.ScaleItems[i]);
    }
    // 800x600 starts checked, matching the layout the window keeps at start-up.
    m.ScaleItems[0]->setChecked(true);

    // Added straight to the bar, so it triggers without opening a menu.
    m.mnuHelp = bar->addAction("&Help");
    m.mnuHelp->setObjectName("mnuHelp");
    return m;
}

}  // namespace redere6
