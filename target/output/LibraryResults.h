#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/LibraryPrograms.h"
#include "target/output/LibraryBounds.h"
#include "target/output/LibraryPictures.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// What a library program writes for one external control: Object Details lines (result file 1),
// the control's source lines (result file 2) and the pictures the first names.
inline constexpr std::string_view kLibraryDetailsFile = "ROZARERAROR.TMP";
inline constexpr std::string_view kLibrarySourceFile = "ROZARERAROR2.TMP";

inline constexpr std::uint64_t kLibraryResultCap = 4 * 1024 * 1024;
inline constexpr std::size_t kLibraryLineCap = 65'536;

// The lines of a result file, cut at CR LF, LF or CR. A line longer than kLibraryLineCap ends the
// reading: the lines before it are kept. At most `maxLines` are taken; Cut says that more followed.
struct LibraryLines {
    std::vector<std::string_view> Lines;
    bool Cut = false;
};
LibraryLines LibraryResultLines(std::span<const std::uint8_t> bytes, std::size_t maxLines);

// True for a first line of result file 2 that says which protocol the library speaks: it holds
// "LibraryVersion" and its last three characters read as a number of 3 or more.
bool IsLibraryVersionHeader(std::string_view line);

// Result file 1 into Object Details, each picture file it reports written once to the output
// folder, added to the Image Pool and made an entry of the form's companion file (`yield` runs
// after each picture line). Gives the pictures the lines name, in order. What
// goes past the budget's bounds is left out, and Object Details says so once a run.
std::vector<LibraryPicture> ShowLibraryDetails(OutputContext& ctx, ExchangeFiles& files,
                                               const LibraryControlPlace& place, LibraryBudget& budget,
                                               const std::function<void()>& yield);

// Result file 2 into the current source list, one level deeper than the control's Begin line; its
// i-th picture line becomes the i-th picture's property line, naming its companion entry as the IDE
// writes it (Picture         =   "Form1.frx":0000); a picture without an entry gives no line.
// Bounded as the details are.
void AddLibrarySourceLines(OutputContext& ctx, ExchangeFiles& files, const LibraryControlPlace& place,
                           std::span<const LibraryPicture> pictures, LibraryBudget& budget);

}  // namespace redere6
