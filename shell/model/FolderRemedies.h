#pragma once

#include <optional>
#include <string>

#include "platform/store/StoreFailure.h"

namespace redere6 {

// A folder of the output the user may not write, as a failure of the file store shows it: the
// Extract folder where the output folders are made, or an output folder.
struct UnwritableFolder {
    enum class Kind { Extract, Output };
    Kind What = Kind::Output;
    std::string Path;
    bool operator==(const UnwritableFolder&) const = default;
};

// Which folder below `extractFolder` (APP/Extract) the failure says the user may not write (EACCES,
// EPERM), so that making it writable helps: the folder written when it is one of them; Extract
// when a folder could not be made in it (an output folder, the run's own); the output folder when
// a file of the tool's own (a hidden one: the lock, a record) could not be made in it. None for the
// app folder and Extract made in it (where the app folder came from says what to change), for a
// file the run writes, and for a read-only file system, which no chmod helps.
std::optional<UnwritableFolder> UnwritableFolderOf(const StoreFailure& failure, const std::string& extractFolder);

// "cannot write the output folder PATH: REASON", "cannot write the Extract folder PATH: REASON".
std::string UnwritableFolderText(const UnwritableFolder& folder, const std::string& reason);

// "make it writable (chmod u+w PATH)".
std::string MakeWritableHint(const UnwritableFolder& folder);

// What makes a folder refused for safety usable, from the claim's notice: "make it writable by you
// alone (chmod go-w PATH)" for one writable by group or others on a file system that keeps
// permissions; empty otherwise (another user's folder, a mount point).
std::string SafetyRemedy(const std::string& refusal);

// The path as one word of a shell command: as it is when it holds only characters no shell
// reads otherwise, else in single quotes.
std::string ShellWord(const std::string& path);

}  // namespace redere6
