#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ExchangeCalls.h"
#include "platform/ExchangeFolder.h"
#include "platform/ExchangeRoot.h"
#include "platform/LibraryPrograms.h"

namespace redere6 {

// The target as a run holds it, for the run's library programs: written once, when the first
// exchange asks for it, as a read-only regular file in a private folder of its own, made as an
// exchange folder is (so that the copy of a killed run is swept with them), and given to each
// exchange folder as a second name of that one file. However the target on disk changes, every
// program of the run reads the bytes the run analyses, and a large target is written once.
class RunTargetCopy {
public:
    // `root` is where the copy's folder is made by `calls`, both kept while this lasts; `name` the
    // file's name in every folder.
    RunTargetCopy(const ExchangeRoot& root, const ExchangeCalls& calls, std::string name);

    // Puts the file holding `bytes` into `exchange` under the copy's name: a second name of the
    // run's copy, written anew when other bytes are asked for or the copy is not as it was written
    // (a program changed it); a copy of the exchange's own where the file system gives no second
    // name. The system's failure when no copy can be written; bytes that failed once are not
    // written again, and fail alike.
    std::optional<LibraryFailure> PlaceIn(ExchangeFolder& exchange, std::span<const std::uint8_t> bytes);

private:
    bool Written(std::span<const std::uint8_t> bytes) const;

    // The failure of a copy not written, on the root's path.
    LibraryFailure FailureOf(int error) const;

    const ExchangeRoot& root_;
    const ExchangeCalls& calls_;
    std::string name_;
    std::unique_ptr<ExchangeFolder> folder_;  // holds the copy; removed with it
    std::span<const std::uint8_t> source_;    // the bytes the copy, or the last failed one, was written from
    struct stat written_ {};                  // the copy as written
    std::optional<LibraryFailure> failed_;    // why the copy of source_ could not be written
};

}  // namespace redere6
