#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClosedFolders.h"
#include "platform/ExchangeCalls.h"
#include "platform/LibraryListing.h"
#include "platform/LibraryPrograms.h"
#include "platform/RegularFileAt.h"

namespace redere6 {

struct LibrarySettings {
    std::string Folder;  // the Library folder, without a trailing separator
    // From a program's start to its answer.
    std::chrono::milliseconds Deadline{60'000};
    // Where the private exchange folders are made; empty: TMPDIR, else /tmp. Used only when no one
    // but this user and root may change it or the folders on its way, or when it is sticky.
    std::string TempRoot;
    // The private folder made in TempRoot's place when that will not do (a folder of the
    // application folder, made 0700); empty: none, and then no exchange is made.
    std::string PrivateTempRoot;
    // Once the exchange is over: how long the program's process group may take to end by itself,
    // then after SIGTERM, before SIGKILL ends it.
    std::chrono::milliseconds ExitGrace{1000};
    std::chrono::milliseconds TermGrace{1000};
    // How each folder on the Library folder's way is opened from the one above (OpenFolderAt's
    // way): a test stands in for a folder the system fails to open, which is a failure
    // (TakeFailure) and never taken for a missing folder.
    FolderOpener OpenFolder;
    // How the Library folder is listed (as ListEntryNames answers): a test stands in for a folder
    // whose listing fails, which is a failure (TakeFailure) and never taken for an empty folder.
    std::function<int(int folderFd, std::vector<std::string>& names)> List =
        [](int folderFd, std::vector<std::string>& names) { return ListEntryNames(folderFd, names); };
    // How an exchange is set up: a test stands in for a system that fails to.
    ExchangeCalls Calls;
    // The name of the file system a refused folder lies on when it keeps no permissions (the
    // store's NameWithoutPermissions), for its notice; none named when not given.
    std::function<std::string(const std::string& folder)> FileSystemOf;
    // What the user can do about a refused Library folder, told after its notice; LibraryFolderRemedy
    // when none is given. A front end gives its own, which knows where the app folder came from.
    std::function<std::string(const FolderRefusal& refusal)> FolderRemedy;
};

// The Library folder as this system's library programs use it: regular files directly inside,
// listed once, here; each program started in its own process group with a private exchange folder.
std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings);

}  // namespace redere6
