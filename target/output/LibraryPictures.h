#pragma once

#include <cstdint>
#include <map>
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

// A picture file of an exchange as the run wrote it: its kind, the file of the output folder and
// the reference to its entry in the form's companion file ("" when the budget refused the entry or
// the kind is not known).
struct WrittenLibraryPicture {
    PictureKind Kind = PictureKind::Unknown;
    std::string FileName;
    std::string Entry;
};

// A picture taken from a library's results: the property it belongs to (as the library wrote
// it) and the picture file it names.
struct LibraryPicture {
    std::string Property;
    PictureKind Kind = PictureKind::Unknown;
    std::string FileName;
    std::string Entry;
};

// The picture files one exchange has taken, by their name in the exchange folder; nullopt for one
// that could not be taken. A file named on many lines is read and written once.
using LibraryPictureFiles = std::map<std::string, std::optional<WrittenLibraryPicture>, std::less<>>;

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

// The picture a result line reports. The first line that names a picture file of the exchange
// reads it (at most kLibraryPictureCap bytes), writes it as Form_Control[Property(Index)].ext to
// the output folder, adds it to the Image Pool and makes it an entry of the form's companion file,
// unless its kind is not known; a later line naming the same file takes what the first did. nullopt when any step fails
// or the run's picture files or bytes would pass their bounds (said once): nothing of it is shown then.
std::optional<LibraryPicture> ExtractLibraryPicture(OutputContext& ctx, ExchangeFiles& files, std::string_view line,
                                                    const LibraryControlPlace& place, LibraryBudget& budget,
                                                    LibraryPictureFiles& taken);

}  // namespace redere6
