#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/Calendar.h"
#include "platform/PosixLibraryPrograms.h"
#include "platform/TargetImage.h"
#include "platform/store/FileStore.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"

namespace redere6 {

struct RunContext;
struct RunPaths;

// What File > Open gives back: 0 when the target is chosen, else the number of its file error.
struct OpenResult {
    int Status = 0;
    std::string Reason;  // the system's reason when refused: "No such file or directory"
    explicit operator bool() const { return Status == 0; }
    std::string Caption() const;  // "Error #290"
    std::string Message() const;  // "Unknown File Error"
};

// The text of File > Open's error box: "File error", and the numbered error when a file was refused.
std::string FileErrorText(const OpenResult& result);

// The Done dialog's text, in parts set off by blank lines: what the Library folder and its programs
// told, then where the files went ("10 files written to FOLDER"), so that both are in view as it
// opens; then the run's other notices (the code page's guess, each file kept aside), the output's
// cut, each in the words the command line prints (DialogNotices); the dialog's own text follows.
std::string DoneDialogText(const RunSummary& summary, const std::string& outputFolder);

// Opens the Library folder of one run.
using LibraryOpener = std::function<std::unique_ptr<LibraryPrograms>(const LibrarySettings&)>;

// The run control of the main window without its toolkit: start-up, File > Open, Extract and
// Abort. Both front ends drive it.
class Session {
public:
    Session(FileStore& files, Beeper& beeper, LibraryOpener openLibrary = OpenLibraryFolder)
        : files_(files), beeper_(beeper), openLibrary_(std::move(openLibrary)) {}

    // Start-up: options to 0 (the code page to REDERE6_CODEPAGE's, with what the window tells of a
    // value it does not take), the app folder taken from the root, the Library and Extract folders
    // in it, the caption. Where the folder came from says what the Error dialog suggests when it
    // cannot be written.
    void StartUp(const std::string& appFolder, AppFolderSource source = AppFolderSource::ProgramFolder);
    // File > Open: refused with a numbered file error when the path is not a regular file that can
    // be read (a folder, FIFO, device, dangling link or missing file); the window stays as it was.
    OpenResult Open(const std::string& path);
    // Extract: runs one extraction of the opened target with the Library folder as it is now;
    // returns the run status (0 for Done). The window's Notices then hold what the Library folder
    // told, each text once, and its Summary how the run ended.
    int Extract(RunObserver& observer);
    // Extract over target bytes already in memory, named as a file of that title.
    int ExtractBytes(std::vector<std::uint8_t> bytes, const std::string& fileTitle, RunObserver& observer);
    // Abort: the run ends at its next yield with 492. Callable from another thread.
    void RequestAbort();
    // The day the next runs stamp on their scripts; the system's by default.
    void UseCalendar(const Calendar& calendar) { calendar_ = &calendar; }
    // The figures of the output budget of the next runs (tests lower them to cut a small target).
    void UseOutputBounds(const OutputBounds& bounds) { outputBounds_ = bounds; }

    WindowModel& Window() { return window_; }
    const WindowModel& Window() const { return window_; }
    const std::string& AppFolder() const { return appFolder_; }
    AppFolderSource AppFolderFrom() const { return appFolderSource_; }
    // A kept edit of the last run as the front ends tell it: the path of the file kept aside from
    // the root ("/home/u/app/Extract/NAME/FILE was edited since it was written: it is kept as ...").
    std::string KeptEditLine(const std::string& kept) const;
    // The last run's notices as both front ends tell them: what the Library folder and its programs
    // told first, then the rest in the order told, each kept edit by its KeptEditLine. The run's
    // summary keeps them.
    std::vector<std::string> NoticesToTell() const;
    const std::string& TargetPath() const { return targetPath_; }
    // Where the files of the run stand: while it writes, its own folder beside the output folder
    // the claim gave; after it, that output folder.
    std::string OutputFolder() const;

private:
    int Run(TargetImage image, TargetImage::LoadResult load, RunObserver& observer);
    // The window after a run: the Done dialog with its tune, or the Error dialog.
    void ShowDone(const RunContext& ctx, RunObserver& observer);
    void ShowError(const RunContext& ctx, RunObserver& observer);

    FileStore& files_;
    Beeper& beeper_;
    LibraryOpener openLibrary_;
    const Calendar* calendar_ = &SystemCalendar();
    OutputBounds outputBounds_;
    WindowModel window_ = NewWindowModel();
    std::string appFolder_;
    AppFolderSource appFolderSource_ = AppFolderSource::ProgramFolder;
    std::string targetPath_;
    std::string targetFileTitle_;
    std::string outputFolder_;
    const RunPaths* runningPaths_ = nullptr;  // the paths of the run under way
    std::atomic<bool> abortRequested_{false};
};

}  // namespace redere6
