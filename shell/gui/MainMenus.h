#pragma once

#include <array>

#include "shell/gui/ScaleFactors.h"

class QAction;
class QMenu;
class QMenuBar;

namespace redere6 {

// The menus of the main window, by their design names.
struct MainMenus {
    QMenu* mnuFile = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileAbout = nullptr;
    QAction* mnuFileExit = nullptr;

    QMenu* mnuOptions = nullptr;
    QAction* mnuOptionsVerbose = nullptr;
    QAction* mnuOptionsOffset = nullptr;
    QAction* mnuOptionsTokens = nullptr;
    QAction* mnuOptionsFiles = nullptr;

    QMenu* mnuScale = nullptr;
    // By ScaleItem: "800x&600", "1024x&768", "1152x&864", "1280x&1024"; exactly one checked.
    std::array<QAction*, 4> ScaleItems{};

    QAction* mnuHelp = nullptr;  // a top-level item without sub-items

    // The Scale item that is checked.
    ScaleItem CheckedScale() const;
};

MainMenus BuildMainMenus(QMenuBar* bar);

}  // namespace redere6
