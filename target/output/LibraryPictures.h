#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formdata/PictureValue.h"
#include "platform/LibraryPrograms.h"
#include "target/output/LibraryBounds.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// The mark of a result line that stands for a picture.
inline constexpr std::string_view kLibraryPictureMark = "KORUGRAPHICFILE";
inline constexpr std::uint64_t kLibraryPictureCap = 32 * 1024 * 1024;

// The external control a library's results are about.
struct LibraryControlPlace {
    std::string_view Form;
    std::string_view Control;
    int Index = -1;  // its control-array index, -1 outside an array
    int Depth = 1;   // the nesting depth of its Begin line
};

// A picture taken from a library's results: the property it belongs to (as the library wrote
// it), its kind and the file of the output folder it was written to.
struct LibraryPicture {
    std::string Property;
    PictureKind Kind = PictureKind::Unknown;
    std::string FileName;
};

// A result line that reports a picture: the property is the text before its first ":"; the text
// after it, trimmed of blanks and without its last four characters (an extension), + ".TMP" names
// the exchange file holding the picture. nullopt when the line has no ":", the name is too short
// to lose an extension or is no bare file name.
struct LibraryPictureLine {
    std::string_view Property;
    std::string SourceFile;
};
std::optional<LibraryPictureLine> ParseLibraryPictureLine(std::string_view line);

// The extension a library picture is written with: its kind's, "unk" for a kind not known.
std::string_view LibraryPictureExtension(PictureKind kind);

// Reads the picture a result line reports from the exchange files (at most kLibraryPictureCap
// bytes), writes it as Form_Control[Property(Index)].ext to the output folder and adds it to the
// Image Pool. nullopt when any step fails or the run's picture bytes would pass their bound (said
// once): nothing of it is shown then.
std::optional<LibraryPicture> ExtractLibraryPicture(OutputContext& ctx, ExchangeFiles& files, std::string_view line,
                                                    const LibraryControlPlace& place, LibraryBudget& budget);

}  // namespace redere6
