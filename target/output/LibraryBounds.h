#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "target/output/OutputContext.h"

namespace redere6 {

// How much the library programs of one run may do and give. The target decides how many external
// controls ask a program, and a program may answer anything, so every exchange and the run as a
// whole are bounded far beyond real use (docs/library-programs.md names the figures).
struct LibraryBounds {
    std::size_t ExchangesPerRun = 256;
    std::chrono::milliseconds ExchangeTimePerRun{300'000};
    std::size_t LinesPerResultFile = 10'000;
    // The result lines a run keeps, each counted with kLibraryLineOverhead.
    std::uint64_t LineBytesPerRun = 64ull << 20;
    std::size_t PicturesPerExchange = 256;
    std::uint64_t PictureBytesPerRun = 128ull << 20;
    // Picture files a run writes for its libraries, each of them also a companion entry.
    std::size_t PictureFilesPerRun = 4096;
};

// What a kept line costs beside its bytes: the lists, the report and the source lines hold it.
inline constexpr std::uint64_t kLibraryLineOverhead = 64;

// The library work of one run: its bounds, what it has taken so far, and the notes said.
struct LibraryBudget {
    LibraryBounds Bounds;
    std::size_t Exchanges = 0;
    std::chrono::milliseconds ExchangeTime{0};
    std::uint64_t LineBytes = 0;
    std::uint64_t PictureBytes = 0;
    std::size_t PictureFiles = 0;
    std::set<std::string, std::less<>> Said;
    // The programs that gave no answer in time: the rest of their class's controls are not
    // waited for again.
    std::set<std::string, std::less<>> Unanswered;

    // Adds `text` to Object Details unless this run has said it already.
    void SayOnce(OutputContext& ctx, std::string_view text);
    // Takes a line of `size` bytes into the run's line budget; false, with the note said once,
    // when it no longer fits.
    bool TakeLine(OutputContext& ctx, std::size_t size);
};

}  // namespace redere6
