#pragma once

#include <string>

#include "platform/ExchangeCalls.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// The folder a run's exchange folders and its copy of the target are made in, held by its
// descriptor. A program is given its exchange folder's path, so whoever may rename entries of
// this folder, or any folder on its way, could put a folder of theirs at that path: only a folder
// whose way no one but this user and root may change is used.
class ExchangeRoot {
public:
    // The temporary root (`temporary`, else TMPDIR, else /tmp) when it and every folder on its
    // resolved way are owned by this user or root and writable by no one else, or sticky as /tmp
    // is. Otherwise the private folder `fallback` (a folder of the application folder, made with
    // mode 0700 when missing) when it is closed and so is every folder on its way; an empty
    // `fallback` is none. No folder at all when neither will do. The private folder is made by
    // `calls`.
    static ExchangeRoot Choose(const std::string& temporary, const std::string& fallback,
                               const ExchangeCalls& calls = {});

    // False when no folder will do: no exchange can be made.
    bool Usable() const { return fd_.Valid(); }
    int Fd() const { return fd_.Get(); }
    // The folder's resolved absolute path, the one its exchange folders' paths begin with; the
    // private folder's path as asked when the system failed to make it (Error).
    const std::string& Path() const { return path_; }
    // The system's error when the private folder was needed and a call making or opening it failed
    // (not when it was refused): no exchange can be made, and the run fails. 0 otherwise.
    int Error() const { return error_; }
    // What the user is told of the choice, once a run when an exchange is to be made; empty when
    // the temporary root is used.
    const std::string& Notice() const { return notice_; }

private:
    UniqueFd fd_;
    std::string path_;
    std::string notice_;
    int error_ = 0;
};

// The name of the private folder of the application folder's Extract folder that stands in for a
// temporary root that will not do: it begins with "." as no output folder does.
inline constexpr const char* kPrivateExchangeRootName = ".redere6-exchange";

}  // namespace redere6
