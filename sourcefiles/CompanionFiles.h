#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "target/output/OutputBudget.h"

namespace redere6 {

struct OutputContext;

// The companion file the IDE keeps a form-kind file's binary values in, beside it: .frx for .frm,
// .ctx for .ctl, .pgx for .pag, .dox for .dob, .dsx for .Dsr; "" for a file of another kind.
std::string CompanionFileName(std::string_view formFileName);

// How a property line names an entry: the file quoted, a colon and the entry's offset in at least
// four upper-case hex digits ("Form1.frx":0A8A).
std::string EntryReference(std::string_view companionFile, std::uint64_t offset);

// The entry of an empty picture, the IDE's (None): the entry's length, "lt\0\0", no picture bytes.
std::span<const std::uint8_t> EmptyPictureEntry();

// A picture's entry, as the IDE keeps a picture it was given: the length of what follows, "lt\0\0",
// the picture's length and its bytes. The empty picture gives EmptyPictureEntry's bytes.
std::vector<std::uint8_t> CompanionPictureEntry(std::span<const std::uint8_t> picture);

// A text's entry: its length in a byte and its bytes; a text of 255 bytes or more has the byte
// 255 and then its length in a word.
std::vector<std::uint8_t> CompanionTextEntry(std::string_view text);

// The companion files of a run, their entries kept in memory until the source files are saved.
// A file is the list of its entries' bytes, written in one go: an entry of bytes that outlast the
// save (the run's target, read into memory for the whole run, or a constant) is kept where it
// lies, so a megabyte of pictures is never copied; an entry built for the file is kept whole.
class CompanionFiles {
public:
    // The source file being rebuilt from now on; entries go to its companion file, none when it
    // has none.
    void Begin(std::string_view sourceFileName);
    // Appends an entry whose bytes stay where they are until the files are saved, and gives its
    // reference; "" when the current source file has no companion file or the budget does not let
    // the run hold the entry.
    std::string AddInPlace(std::span<const std::uint8_t> entry);
    // Appends an entry built for the file, as AddInPlace does.
    std::string Add(std::vector<std::uint8_t> entry);
    // The references given since this was last asked, for the lines that name them.
    std::vector<std::string> TakeReferences() { return std::exchange(references_, {}); }
    // The budget the entries count against from now on.
    void Meter(OutputBudget* budget) { budget_ = budget; }

    struct File {
        std::string Name;
        // The entries' bytes in file order; those of built entries lie in Built.
        std::vector<std::span<const std::uint8_t>> Pieces;
        // Each built entry in a buffer of its own, which stays put as the list grows.
        std::vector<std::vector<std::uint8_t>> Built;
        std::uint64_t Size = 0;
    };
    const std::vector<File>& Files() const { return files_; }

private:
    // The reference of an entry of `size` bytes at the current file's end, which takes it; "" as Add.
    std::string Take(std::uint64_t size);

    std::vector<File> files_;
    bool open_ = false;  // the last of files_ takes entries
    std::vector<std::string> references_;
    OutputBudget* budget_ = nullptr;
};

// Writes every companion file that holds an entry into the run's output folder; false when one
// could not be written.
bool SaveCompanionFiles(OutputContext& ctx);

}  // namespace redere6
