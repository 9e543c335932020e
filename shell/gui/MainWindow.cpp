/*
 * Runs the main window: it builds the controls and menus, hands the session's WindowModel to the
 * Image Pool and composite-files views, and mirrors that model onto the widgets in Refresh. Menu
 * and button handlers call the session or open modal dialogs, then refresh. A WindowRunObserver
 * built on this window is passed to the session's Extract. Scale changes recompute pixel sizes
 * from twips through layout_ and fit them to the screen. overlay_ and minimized_ decide which
 * menus stay enabled, and exiting_ decides whether a close goes through.
 */
#include "shell/gui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <cmath>
#include <filesystem>

#include "shell/gui/AboutDialog.h"
#include "shell/gui/BrokenLines.h"
#include "shell/gui/CohesiveFilesView.h"
#include "shell/gui/Colours.h"
#include "shell/gui/Controls.h"
#include "shell/gui/DoneDialog.h"
#include "shell/gui/ErrorDialog.h"
#include "shell/gui/Fonts.h"
#include "shell/gui/HelpFaq.h"
#include "shell/gui/HotSpot.h"
#include "shell/gui/ImagePoolView.h"
#include "shell/gui/PCodeOptionsDialog.h"
#include "shell/gui/PasswordDialog.h"
#include "shell/gui/TargetText.h"
#include "shell/gui/VisualBell.h"
#include "shell/gui/WindowRunObserver.h"

namespace redere6 {

namespace {

// In twips within the Project Data frame, bounds included.
constexpr HotSpot kPasswordHotSpot{310, 350, 90, 135};

// The tune of a refused close: high, low, high, low.
constexpr int kRefusalTones[] = {400, 200, 400, 200};
// One length serves for each refusal beep and for each flash of the visual bell.
constexpr int kRefusalToneMilliseconds = 300;

// Paths are names of this machine's file system, not text of the target.
QString FromLocalName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// Skips an unchanged text, so that repeated Refresh calls leave the box's cursor and selection
// alone.
void SetText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    box->setText(text);
    // The box shows the start of a text longer than itself.
    box->setCursorPosition(0);
}

// A path shows its end, the file name, and the whole of it as a tool tip, on one line and as plain
// text: Qt would take a name such as "<b>x</b>.exe" for rich text.
void ShowPath(QLineEdit* box, const QString& path) {
    // An unchanged path returns early, keeping the cursor and tool tip as they are.
    if (box->text() == path) return;
    box->setText(path);
    box->setCursorPosition(static_cast<int>(path.size()));
    box->setToolTip(Qt::convertFromPlainText(path, Qt::WhiteSpaceNoWrap));
}

// Text from the target is decoded with the model's code page before it is shown.
void SetLabel(QLabel* label, const std::string& text, bool visible, int codePage) {
    label->setText(FromTargetText(text, codePage));
    label->setVisible(visible);
}

}  // namespace

// The window flags leave out the maximize button. c_ is built before the Image Pool view, which
// keeps a reference to it, and signals are connected only once every member they reach exists.
MainWindow::MainWindow(Session& session, Beeper& beeper, FileChooser& chooser, std::string accessCode)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      beeper_(beeper),
      chooser_(chooser),
      accessCode_(std::move(accessCode)) {
    setObjectName("frmKoruMain");
    auto* client = new QWidget(this);
    client->setObjectName("frmKoruMainClient");
    client->setFont(SansSerifFont(kScaledFontPoints));
    SetBackground(client, kLightGrey);
    client->setFixedSize(DesignLayout::ToPixels(kMainClientTwips, {}).size());
    setCentralWidget(client);
    // A fixed single border: the window is as large as its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // BuildMainControls also fills layout_, which StartUp and ApplyScale later use to snap and
    // place the controls.
    c_ = BuildMainControls(client, layout_);
    m_ = BuildMainMenus(menuBar());
    // The output folder is read at each picture load, so the folder the session holds at that
    // moment is used.
    imagePool_ = std::make_unique<ImagePoolView>(c_, session_.Window(), [this] { return session_.OutputFolder(); });
    viewer_ = std::make_unique<CohesiveFilesView>(c_, session_.Window());
    observer_ = std::make_unique<WindowRunObserver>(*this);
    bell_ = new VisualBell(client);
    ConnectMenus();
    ConnectControls();
    Refresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectMenus() {
    connect(m_.mnuFileOpen, &QAction::triggered, this, &MainWindow::OnOpen);
    connect(m_.mnuFileAbout, &QAction::triggered, this, &MainWindow::OnAbout);
    connect(m_.mnuFileExit, &QAction::triggered, this, &MainWindow::OnExit);
    connect(m_.mnuOptionsOffset, &QAction::triggered, this, &MainWindow::OnOffsets);
    connect(m_.mnuOptionsVerbose, &QAction::triggered, this, &MainWindow::OnVerbose);
    connect(m_.mnuOptionsTokens, &QAction::triggered, this, &MainWindow::OnCodeDisplay);
    connect(m_.mnuOptionsFiles, &QAction::triggered, this, &MainWindow::OnCompositeFiles);
    // Every Scale item runs the same handler, which reads the checked item rather than the sender.
    for (QAction* item : m_.ScaleItems) connect(item, &QAction::triggered, this, &MainWindow::ChangeScale);
    connect(m_.mnuHelp, &QAction::triggered, this, &MainWindow::OnHelp);
}

void MainWindow::ConnectControls() {
    connect(c_.cmdExtract, &QPushButton::clicked, this, &MainWindow::OnExtract);
    connect(c_.cmdAbort, &QPushButton::clicked, this, &MainWindow::OnAbort);
    connect(c_.cmdCloseHelp, &QPushButton::clicked, this, &MainWindow::OnCloseHelp);
    connect(c_.cmdCompositeClose, &QPushButton::clicked, this, &MainWindow::OnCloseCompositeFiles);
    // Press positions arrive in pixels; OnProjectDataPressed tests them against the password hot
    // spot.
    connect(c_.fmeProjectData, &Frame::Pressed, this, &MainWindow::OnProjectDataPressed);
}

void MainWindow::StartUp(const std::string& appFolder, const std::string& folderNotice, AppFolderSource source) {
    session_.StartUp(appFolder, source);
    // The session must know its app folder before the Library list can be read from it.
    FillLibraryFileList(session_.AppFolder() + "/Library/");
    Refresh();
    show();
    CentreOnScreen(this);
    // The window is shown and its events processed before fitting, because FittedToScreen measures
    // the frame around the client from the window itself.
    QCoreApplication::processEvents();
    // The 800 x 600 layout is kept unless the screen is too small for it.
    const ScaleFactors fitted = FittedToScreen(factors_);
    // The scale is applied only when the screen forces different factors; otherwise the layout is
    // just snapped.
    if (fitted.X != factors_.X || fitted.Y != factors_.Y) ApplyScale(fitted);
    layout_.SnapToDevicePixels();
    AlignProgressCounters(c_);
    // The About box opens at every start, before any notice.
    OnAbout();
    if (!folderNotice.empty()) ShowStartUpNotice("AppFolderBox", "Folders", FromLocalName(folderNotice));
    if (const std::string& ignored = session_.Window().Options.CodePageIgnored; !ignored.empty())
        ShowStartUpNotice("CodePageBox", "Code page", QString::fromStdString(ignored));
}

// Plain text, so a folder or file name is never read as rich text.
void MainWindow::ShowStartUpNotice(const char* name, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Pulls the whole window from the model. The setters it calls skip unchanged values, so repeated
// calls change only what has moved.
void MainWindow::Refresh() {
    const WindowModel& w = session_.Window();
    setWindowTitle(QString::fromStdString(w.Caption));
    RefreshPanel();
    c_.lstObjectName->Show(w.ObjectPool, w.CodePage);
    c_.lstExternName->Show(w.ExternalsPool, w.CodePage);
    c_.lstObjectDetails->Show(w.ObjectDetails, w.CodePage);
    const QString detailsCaption = FromTargetText(w.ObjectDetailsCaption, w.CodePage);
    if (c_.fmeObjectDetails->title() != detailsCaption) c_.fmeObjectDetails->setTitle(detailsCaption);
    RefreshProgress();
    c_.cmdExtract->setEnabled(w.ExtractEnabled);
    // Abort gets the focus when a run enables it.
    const bool abortEnabled = c_.cmdAbort->isEnabled();
    c_.cmdAbort->setEnabled(w.AbortEnabled);
    if (w.AbortEnabled && !abortEnabled) c_.cmdAbort->setFocus();
    const Qt::CursorShape pointer = w.Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
    if (cursor().shape() != pointer) setCursor(pointer);
    imagePool_->Refresh();
    RefreshMenus();
}

// Walks the panel's string members by member pointer, in the order of PanelBoxes. DiscName is
// decoded as a local file name; the others are decoded as target text in the code page.
void MainWindow::RefreshPanel() {
    const ProjectDataPanel& panel = session_.Window().Panel;
    const int codePage = session_.Window().CodePage;
    ShowPath(c_.txtFileName, FromLocalName(panel.FileName));
    for (std::size_t i = 0; i < kPanelBoxCount; ++i) {
        const auto field = PanelBoxFields()[i];
        const std::string& text = panel.*field;
        const bool localName = field == &ProjectDataPanel::DiscName;
        SetText(c_.PanelBoxes[i], localName ? FromLocalName(text) : FromTargetText(text, codePage));
    }
}

void MainWindow::RefreshProgress() {
    const ProgressState& p = session_.Window().Progress;
    const int codePage = session_.Window().CodePage;
    // A wait for a library program takes the place of the pass, whose bar would stand still.
    const bool waiting = p.Waiting.Shown();
    SetLabel(c_.lblPass, p.PassCaption, p.PassVisible && !waiting, codePage);
    SetLabel(c_.lblControlPct, p.ControlPct, p.ControlPctVisible && !waiting, codePage);
    // Broken as the dialogs break a line: the seconds stay with their unit, a name at its separators.
    c_.lblLibraryWait->setText(waiting ? BrokenToWidth(FromTargetText(LibraryWaitText(p.Waiting), codePage),
                                                       c_.lblLibraryWait->font(),
                                                       c_.lblLibraryWait->contentsRect().width() - 2)
                                       : QString());
    c_.lblLibraryWait->setVisible(waiting);
    SetLabel(c_.lblProcPct, p.ProcPct, p.ProcPctVisible, codePage);
    c_.lblProcedureProgressText->setVisible(p.ProcedureProgressTextVisible);
    c_.picProgress->setVisible(p.ProgressVisible && !waiting);
    c_.picProcedureProg->setVisible(p.ProcedureProgressVisible);
    // Each bar remembers the fraction it last drew and is resized only when that fraction changes.
    // Its width is that fraction of its box, rounded: 0.37 of a 200-pixel box gives 74 pixels.
    const auto showPart = [](QLabel* bar, const QWidget* box, double part, double& shown) {
        if (part == shown) return;
        shown = part;
        bar->resize(static_cast<int>(std::lround(part * box->width())), bar->height());
    };
    showPart(c_.lblProgress, c_.picProgress, p.ProgressFraction, shownProgress_);
    showPart(c_.lblProcedureProg, c_.picProcedureProg, p.ProcedureProgressFraction, shownProcedureProgress_);
}

void MainWindow::RefreshMenus() {
    const WindowModel& w = session_.Window();
    // File, Options and Help lock while the model disables menus or while Help or Composite Files
    // covers the window. Scale stays enabled over those overlays but locks while the window is
    // minimized.
    const bool free = w.MenusEnabled && overlay_ == Overlay::None;
    m_.mnuFile->setEnabled(free);
    m_.mnuOptions->setEnabled(free);
    m_.mnuHelp->setEnabled(free);
    m_.mnuScale->setEnabled(w.MenusEnabled && !minimized_);
    m_.mnuOptionsFiles->setVisible(w.DisplayCompositeFilesVisible);
    m_.mnuOptionsOffset->setChecked(w.Options.ShowOffsets);
}

void MainWindow::FillLibraryFileList(const std::string& folder) {
    c_.filLibraryFileList->clear();
    // Lists only the files matching *.qvk in that folder, sorted by name; a missing folder gives
    // an empty list.
    c_.filLibraryFileList->addItems(QDir(FromLocalName(folder)).entryList({"*.qvk"}, QDir::Files, QDir::Name));
}

void MainWindow::OnOpen() {
    const std::optional<std::string> path = chooser_.ChooseTarget(OpenFolder());
    // A cancelled choice skips Open and still reaches the File Error box, with the text of a
    // default OpenResult.
    const OpenResult opened = path ? session_.Open(*path) : OpenResult{};
    if (!path || !opened) {
        QMessageBox box(QMessageBox::NoIcon, "File Error", QString::fromStdString(FileErrorText(opened)),
                        QMessageBox::Ok, this);
        box.setObjectName("FileErrorBox");
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Only a successful open changes the folder the next choice starts in.
    lastTargetFolder_ = std::filesystem::path(*path).parent_path().string();
    Refresh();
    c_.cmdExtract->setFocus();
}

std::string MainWindow::OpenFolder() const {
    // Until the first successful open, the chooser starts in the app folder.
    return lastTargetFolder_.empty() ? session_.AppFolder() : lastTargetFolder_;
}

void MainWindow::OnAbout() {
    AboutDialog about(this, Factors());
    about.exec();
}

void MainWindow::OnExit() {
    // Set before close() so that closeEvent lets this close go through.
    exiting_ = true;
    close();
}

void MainWindow::OnExtract() {
    // The composite-files view is detached before the run. The final Refresh shows whatever state
    // the run left in the model.
    viewer_->Detach();
    session_.Extract(*observer_);
    Refresh();
}

void MainWindow::OnAbort() {
    // This only asks the session to stop; Refresh then shows what the model holds right after.
    session_.RequestAbort();
    Refresh();
}

void MainWindow::OnOffsets() {
    // Offsets and Verbose exclude each other: checking Offsets unchecks Verbose, and checking
    // Verbose clears ShowOffsets and its item. Unchecking Verbose changes nothing.
    const bool checked = m_.mnuOptionsOffset->isChecked();
    session_.Window().Options.ShowOffsets = checked;
    if (checked) m_.mnuOptionsVerbose->setChecked(false);
}

void MainWindow::OnVerbose() {
    if (!m_.mnuOptionsVerbose->isChecked()) return;
    session_.Window().Options.ShowOffsets = false;
    m_.mnuOptionsOffset->setChecked(false);
}

void MainWindow::OnCodeDisplay() {
    PCodeOptionsDialog options(this, session_.Window().Options, Factors());
    options.exec();
}

void MainWindow::OnCompositeFiles() {
    // overlay_ is set before RefreshMenus, so File, Options and Help lock while the files view is
    // open.
    overlay_ = Overlay::CohesiveFiles;
    viewer_->Open();
    RefreshMenus();
}

void MainWindow::OnCloseCompositeFiles() {
    viewer_->Close();
    overlay_ = Overlay::None;
    RefreshMenus();
}

void MainWindow::OnHelp() {
    overlay_ = Overlay::Help;
    c_.fmeHelp->show();
    // raise puts the Help frame above the controls it shares the client with; OnCloseHelp hides it
    // and lowers it again.
    c_.fmeHelp->raise();
    RefreshMenus();
    // The FAQ's CR LF line ends are turned into LF before the text is set.
    c_.txtHelp->setPlainText(QString::fromStdString(HelpFaqText()).replace("\r\n", "\n"));
    c_.cmdCloseHelp->setFocus();
}

void MainWindow::OnCloseHelp() {
    c_.fmeHelp->hide();
    c_.fmeHelp->lower();
    overlay_ = Overlay::None;
    RefreshMenus();
}

void MainWindow::ChangeScale() {
    // The chosen scale is still fitted to the screen, so on a small screen a large item can give
    // smaller factors than its caption names.
    ApplyScale(FittedToScreen(FactorsOf(m_.CheckedScale())));
    imagePool_->ResetPicturePosition();
}

ScaleFactors MainWindow::FittedToScreen(ScaleFactors wanted) const {
    // The primary screen stands in while the window has no screen of its own; with no screen at
    // all, the wanted factors are returned unchanged.
    const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) return wanted;
    // The caption, border and menu bar keep their size whatever the scale.
    const QSize frame = frameGeometry().size() - c_.Client->size();
    const QSize room = target->availableGeometry().size();
    // The client's design size goes in as pixels at factor 1, together with the frame size and the
    // available room; FitInto chooses the factors.
    return FitInto(wanted, {kMainClientTwips.Width / kTwipsPerPixel, kMainClientTwips.Height / kTwipsPerPixel},
                   {static_cast<double>(frame.width()), static_cast<double>(frame.height())},
                   {static_cast<double>(room.width()), static_cast<double>(room.height())});
}

void MainWindow::ApplyScale(ScaleFactors factors) {
    factors_ = factors;
    c_.Client->setFixedSize(DesignLayout::ToPixels(kMainClientTwips.Width, factors.X),
                            DesignLayout::ToPixels(kMainClientTwips.Height, factors.Y));
    QFont font = c_.Client->font();
    // Only the X factor scales the font.
    font.setPointSizeF(static_cast<float>(kScaledFontPoints * factors.X));
    c_.Client->setFont(font);
    layout_.Apply(factors);
    layout_.SnapToDevicePixels();
    AlignProgressCounters(c_);
    // adjustSize lets the fixed-size window follow its new client before it is centred.
    adjustSize();
    CentreOnScreen(this);
}

void MainWindow::OnProjectDataPressed(QPoint position) {
    // Presses anywhere else in the Project Data frame do nothing.
    if (!kPasswordHotSpot.Contains(position)) return;
    PasswordDialog password(this, Factors());
    password.exec();
    // Only an exact match sets HiddenModeFlag to -1; any other entry leaves the flag as it was.
    if (password.Entry() == QString::fromStdString(accessCode_)) session_.Window().HiddenModeFlag = -1;
}

void MainWindow::ShowDoneDialog() {
    // Refresh comes first, so the window behind the modal dialog shows the finished state.
    Refresh();
    DoneDialog done(this, session_.Window().Done, Factors());
    done.exec();
}

void MainWindow::ShowErrorDialog() {
    // Refresh comes first here as well, so the error dialog opens over the window's latest state.
    Refresh();
    const WindowModel& w = session_.Window();
    ErrorDialog error(this, w.Error, w.ErrorFilePosition, Factors());
    error.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The close box is refused, during a run and outside one: File > Exit ends the program.
    event->ignore();
    // Four beeps of kRefusalToneMilliseconds each are requested, whether or not the beeper can be
    // heard.
    for (int hz : kRefusalTones) beeper_.Beep(hz, kRefusalToneMilliseconds);
    if (beeper_.Audible()) return;
    // Without a sound the refusal is seen: the desktop's own bell, and the window flashes with the high tones.
    QApplication::beep();
    bell_->Ring(2, kRefusalToneMilliseconds);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // minimized_ feeds RefreshMenus, which locks Scale while the window is minimized. The base
        // class still receives every event.
        minimized_ = isMinimized();
        RefreshMenus();
    }
    QMainWindow::changeEvent(event);
}

}  // namespace redere6
