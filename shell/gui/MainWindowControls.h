#pragma once

#include <array>
#include <string>

#include "shell/gui/DesignLayout.h"
#include "shell/model/WindowModel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QWidget;

namespace redere6 {

class Frame;
class OutputListView;
class PictureBox;

// The Project Data panel's boxes that a run fills, top to bottom.
inline constexpr std::size_t kPanelBoxCount = 18;
// The panel text that each of those boxes shows.
const std::array<std::string ProjectDataPanel::*, kPanelBoxCount>& PanelBoxFields();

// The controls of the main window frmKoruMain, by their design names.
struct MainControls {
    QWidget* Client = nullptr;

    Frame* fmeProjectData = nullptr;
    QLineEdit* txtFileName = nullptr;
    std::array<QLineEdit*, kPanelBoxCount> PanelBoxes{};  // txtComments .. txtAppType
    QLabel* lblProgressText = nullptr;
    QLabel* lblPass = nullptr;
    QLabel* lblControlPct = nullptr;
    // A library program waited for, shown over the pass, its counter and bar while the wait lasts.
    QLabel* lblLibraryWait = nullptr;
    PictureBox* picProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QLineEdit* txtLinkBase = nullptr;
    QListWidget* filLibraryFileList = nullptr;
    QPushButton* cmdExtract = nullptr;
    QPushButton* cmdAbort = nullptr;

    Frame* fmeObjectPool = nullptr;
    OutputListView* lstObjectName = nullptr;
    Frame* fmeExternPool = nullptr;
    OutputListView* lstExternName = nullptr;

    Frame* fmeImagePool = nullptr;
    QLineEdit* txtFormName = nullptr;
    QLineEdit* txtOwnerName = nullptr;
    QLineEdit* txtImageProperty = nullptr;
    QScrollBar* vscImagePool = nullptr;
    PictureBox* picGraphicImage = nullptr;

    Frame* fmeObjectDetails = nullptr;
    OutputListView* lstObjectDetails = nullptr;
    Frame* fmeGraphicView = nullptr;
    PictureBox* picPictureClip = nullptr;
    PictureBox* picGraphicView = nullptr;
    OutputListView* lstImageName = nullptr;
    PictureBox* picProcedureProg = nullptr;
    QLabel* lblProcedureProg = nullptr;
    QLabel* lblProcedureProgressText = nullptr;
    QLabel* lblProcPct = nullptr;
    QLabel* lblUD = nullptr;
    QScrollBar* hscUpDown = nullptr;
    QLabel* lblLR = nullptr;
    QScrollBar* hscLeftRight = nullptr;

    Frame* fmeHelp = nullptr;
    QPlainTextEdit* txtHelp = nullptr;
    QPushButton* cmdCloseHelp = nullptr;

    Frame* fmeComposite = nullptr;
    OutputListView* lstCompositeFileList = nullptr;
    QStackedWidget* lstCompositeFiles = nullptr;  // the source lists, one page each, at one place
    QPushButton* cmdCompositeSaveAll = nullptr;
    QPushButton* cmdCompositeClose = nullptr;
};

// The window's client area at the 800 x 600 layout, in twips: the base of the Scale menu.
inline constexpr TwipRect kMainClientTwips{0, 0, 9480, 6030};

// Creates every control of the main window at its design rectangle inside the client area.
MainControls BuildMainControls(QWidget* client, DesignLayout& layout);
// The progress counters are drawn in their labels' font; lblControlPct stands higher than lblPass,
// so its text is moved down onto the label's baseline. Called after every layout.
void AlignProgressCounters(const MainControls& c);

}  // namespace redere6
