#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueFd.h"

namespace redere6 {

// What a listed library program is when it is about to be started.
enum class ProgramState {
    Ready,     // a regular file that only its owner may change
    Writable,  // group or others may change it: not started
    Gone,      // no longer a regular file of that name
};

// The regular files directly inside a Library folder, listed once. The folder stays open, so a
// listed file is read from the folder that was listed.
class LibraryListing {
public:
    // Lists `folder`; a missing folder lists nothing. A folder that group or others may change
    // lists nothing and is refused.
    static LibraryListing Open(const std::string& folder);

    bool Refused() const { return refused_; }
    // The folder as an absolute path, without a trailing separator.
    const std::string& Folder() const { return folder_; }
    // The listed name equal to `fileName` without regard to ASCII case: the name of that very
    // spelling when listed, else the first in byte order.
    std::optional<std::string> Find(std::string_view fileName) const;
    bool Holds(std::string_view listedName) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view listedName, std::uint64_t cap) const;
    // Looked at again, without following a link: files change after the listing.
    ProgramState StateOf(std::string_view listedName) const;
    // The absolute path a program is started by, once the folder path still leads to the folder
    // that was listed; nullopt when it does not.
    std::optional<std::string> PathOf(std::string_view listedName) const;

private:
    std::string folder_;
    UniqueFd fd_;
    std::vector<std::string> names_;  // in byte order
    bool refused_ = false;
};

}  // namespace redere6
