#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

// A text's entry: its length in a byte and its bytes; a text of 255 bytes or more has the byte
// 255 and then its length in a word.
std::vector<std::uint8_t> CompanionTextEntry(std::string_view text);

// The companion files of a run, their entries kept in memory until the source files are saved.
class CompanionFiles {
public:
    // The source file being rebuilt from now on; entries go to its companion file, none when it
    // has none.
    void Begin(std::string_view sourceFileName);
    // Appends an entry to the current companion file and gives its reference; "" when the current
    // source file has no companion file or the budget does not let the run hold the entry.
    std::string Add(std::span<const std::uint8_t> entry);
    // The budget the entries count against from now on.
    void Meter(OutputBudget* budget) { budget_ = budget; }

    struct File {
        std::string Name;
        std::vector<std::uint8_t> Bytes;
    };
    const std::vector<File>& Files() const { return files_; }

private:
    std::vector<File> files_;
    bool open_ = false;  // the last of files_ takes entries
    OutputBudget* budget_ = nullptr;
};

// Writes every companion file that holds an entry into the run's output folder; false when one
// could not be written.
bool SaveCompanionFiles(OutputContext& ctx);

}  // namespace redere6
