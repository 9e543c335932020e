#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "platform/Beeper.h"
#include "platform/FileChooser.h"
#include "shell/gui/DesignLayout.h"
#include "shell/gui/MainMenus.h"
#include "shell/gui/MainWindowControls.h"
#include "shell/model/Session.h"

namespace redere6 {

class CohesiveFilesView;
class ImagePoolView;
class VisualBell;
class WindowRunObserver;

// frmKoruMain: a view over the session's window model. It turns clicks into the session's
// start-up, Open, Extract and Abort, and shows what the model holds.
class MainWindow final : public QMainWindow {
public:
    MainWindow(Session& session, Beeper& beeper, FileChooser& chooser, std::string accessCode);
    ~MainWindow() override;

    // Start-up: the folders and the caption, the window shown, then the About dialog, and after it
    // the notice of where the folders are kept when there is one, then that of a REDERE6_CODEPAGE
    // it does not take. Where the folder came from says what the Error dialog suggests when it
    // cannot be written.
    void StartUp(const std::string& appFolder, const std::string& folderNotice = {},
                 AppFolderSource source = AppFolderSource::ProgramFolder);
    // Shows what the window model holds now.
    void Refresh();
    // The factors of the checked Scale item, shrunk where the window would not fit on its screen.
    ScaleFactors Factors() const { return factors_; }

    // The run's end, shown modally while the run waits.
    void ShowDoneDialog();
    void ShowErrorDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A notice of the start, after the About dialog: a plain-text box named for the tests.
    void ShowStartUpNotice(const char* name, const QString& title, const QString& text);
    void ConnectMenus();
    void ConnectControls();
    void RefreshPanel();
    void RefreshProgress();
    void RefreshMenus();
    void FillLibraryFileList(const std::string& folder);

    void OnOpen();
    void OnAbout();
    void OnExit();
    void OnExtract();
    void OnAbort();
    void OnOffsets();
    void OnVerbose();
    void OnCodeDisplay();
    void OnCompositeFiles();
    void OnCloseCompositeFiles();
    void OnHelp();
    void OnCloseHelp();
    void ChangeScale();
    void ApplyScale(ScaleFactors factors);
    ScaleFactors FittedToScreen(ScaleFactors wanted) const;
    // Where the Open dialog starts: the folder of the last target opened, else the program's.
    std::string OpenFolder() const;
    void OnProjectDataPressed(QPoint position);

    Session& session_;
    Beeper& beeper_;
    FileChooser& chooser_;
    std::string accessCode_;

    DesignLayout layout_;
    MainControls c_;
    MainMenus m_;
    std::unique_ptr<ImagePoolView> imagePool_;
    std::unique_ptr<CohesiveFilesView> viewer_;
    std::unique_ptr<WindowRunObserver> observer_;
    VisualBell* bell_;

    // What covers the window between runs.
    enum class Overlay { None, Help, CohesiveFiles };
    Overlay overlay_ = Overlay::None;
    bool minimized_ = false;
    bool exiting_ = false;
    ScaleFactors factors_;
    std::string lastTargetFolder_;
    // The bars' parts last shown: a rescale leaves the bars at their base width until a run moves them.
    double shownProgress_ = 0;
    double shownProcedureProgress_ = 0;
};

}  // namespace redere6
