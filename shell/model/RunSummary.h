#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/FileStore.h"
#include "shell/model/AppFolderChoice.h"
#include "target/model/ProjectModel.h"

namespace redere6 {

// The objects of a project by kind: each form-kind object and module of its object table once.
struct ObjectCounts {
    std::size_t Forms = 0;  // MDI forms among them
    std::size_t UserControls = 0;
    std::size_t PropertyPages = 0;
    std::size_t UserDocuments = 0;
    std::size_t Designers = 0;  // data reports, data environments, DHTML pages
    std::size_t Modules = 0;
    std::size_t Classes = 0;

    bool operator==(const ObjectCounts&) const = default;
};

ObjectCounts CountObjects(const ProjectModel& model);

// How the last run ended, as data for a front end that tells it in its own words (the window shows
// its dialogs instead).
struct RunSummary {
    int Status = 0;                // 0 after Done, else the numbered error
    std::string ErrorMessage;      // the error's message, without the Error dialog's remark
    ObjectCounts Objects;          // those of the object table, as far as it was read
    std::size_t FilesWritten = 0;  // the files the run made in its output folder
    // The notice of the output budget's cut when a bound cut the output short; empty otherwise.
    std::string OutputCut;
    // The first thing the file store refused during the run (a folder on the way to the output
    // folder, the folder itself or a file in it), with the system's reason.
    std::optional<StoreFailure> OutputFailure;
    // Why the output folder was not the run's when the system refused nothing: another run holds it
    // ("The output folder Extract/NAME/ is in use by another run; this run wrote nothing."), or it
    // was refused for safety ("Output folder refused for safety (writable by group or others):
    // PATH"). Empty otherwise.
    std::string FolderRefusal;
    // The failure of the system at the Library folder that ended the run (its listing, an
    // exchange's folder, the target's copy in it, a program's start), with the system's reason.
    std::optional<StoreFailure> LibrarySystemFailure;
    // Why the target could not be read when the run started (gone, unreadable, its size changed
    // while it was read), with the system's reason.
    std::optional<StoreFailure> TargetFailure;
    // The app folder's Extract/, where the output folders are made, as the failures name it.
    std::string ExtractFolder;
    // Whether the output folder held what an earlier run published when the run claimed it; none when
    // the run ended before it claimed one.
    std::optional<bool> HeldEarlierOutput;
    // What the run told beside its lists, as both front ends tell it (Session::NoticesToTell): what
    // the Library folder and its programs told first (a program not started, not answering or
    // refused, the folder refused, with their remedies), then the rest in the order told (the code
    // page's guess, an earlier run completed, each file kept aside by its path from the root).
    std::vector<std::string> Notices;
    // How many of Notices, from the first, the Library folder and its programs told.
    std::size_t LibraryNotices = 0;
};

// The output budget's cut as both front ends tell it: "NOTICE; each file cut short says so in a
// comment". Empty when nothing was cut.
std::string OutputCutText(const RunSummary& summary);

// What the Done and Error dialogs list beside the run's end, each whole, in the words the command
// line prints on standard error: the run's notices, then the output's cut; each one line, its CR
// and LF as <CR> and <LF>, every other control byte "?".
std::vector<std::string> DialogNotices(const RunSummary& summary);

// What failed of the run's files, where and why, in the words both front ends use: the target that
// could not be read, else the output folder refused to the run, else what failed at the Library
// folder ("cannot create a library exchange folder in /tmp: Input/output error"), else the folder
// of the output the user may not write ("cannot write the output folder PATH: Permission
// denied"), else what the file store refused ("cannot create PATH: Permission denied"). Empty when
// nothing failed.
std::string FileFailureText(const RunSummary& summary);

// What the user can change, in the words both front ends use, never a command they may not run:
// after a folder of the output they may not write, make it writable (chmod u+w); after one refused
// for being writable by others, make it theirs alone (chmod go-w); where that folder (or its lock
// file) is another user's (a run as root made it), that the owner or an administrator must give
// it back (sudo chown -R) or remove it; after a folder, link or other file standing where the store
// makes one of its own, move it away; after another folder or file the system refused them
// (EACCES, EPERM, EROFS), what to change where the app folder came from (UnwritableFolderHint).
// Empty otherwise: another folder does not help a target that could not be read, a failure at the
// Library folder, a folder another run holds or a full disk.
std::string FolderHintText(const RunSummary& summary, AppFolderSource source);

// What a run the user stopped left in its output folder, in the words both front ends use: "the
// previous output is kept as it was" where the folder held one, "no output was written" where it
// held none, and "no output was written; the output folder holds what it held" when the run stopped
// before it claimed the folder.
std::string StoppedRunText(const RunSummary& summary);

// Where a run that ended with Done put its files, in the words both front ends use: "10 files
// written to FOLDER".
std::string FilesWrittenText(const RunSummary& summary, const std::string& outputFolder);

// FileFailureText as a sentence, for the window's Error dialog: its first letter a capital, ended
// by a full stop ("Cannot create PATH: Permission denied.").
std::string FileFailureSentence(const RunSummary& summary);

// FolderHintText as a sentence, for the window's Error dialog.
std::string FolderHintSentence(const RunSummary& summary, AppFolderSource source);

// StoppedRunText as a sentence, for the window's Error dialog.
std::string StoppedRunSentence(const RunSummary& summary);

}  // namespace redere6
