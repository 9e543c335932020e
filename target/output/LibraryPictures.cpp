/*
 * Turns a library program's result line that names a picture into a picture file written beside
 * the report. ParseLibraryPictureLine splits the line into its property and the exchange file it
 * names. WritePictureFile reads that file, checks it against the run's picture budgets, exports it
 * and adds a companion entry. ExtractLibraryPicture keeps the result of each source file in
 * `taken`, so a file named by several lines is read and charged only once.
 */
#include "target/output/LibraryPictures.h"

#include "formdata/PictureKinds.h"
#include "sourcefiles/CompanionFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/output/PictureExport.h"

namespace redere6 {

namespace {

// The length of a dot and three letters, cut from the named file before ".TMP" is added.
constexpr std::size_t kExtensionLength = 4;

// Trims spaces only, not tabs. An all-blank text gives an empty view, which
// ParseLibraryPictureLine then rejects as too short.
std::string_view TrimmedOfBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Splits at the first colon. The untrimmed text before it is the property, and the blank-trimmed
// text after it loses its last four characters. For example, "Picture: pic1.bmp" gives the
// property "Picture" and the source "pic1.TMP". A line with no colon, or fewer than four
// characters after trimming, gives nullopt, and so does a source StaysInFolder turns down.
std::optional<LibraryPictureLine> ParseLibraryPictureLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view named = TrimmedOfBlanks(line.substr(colon + 1));
    if (named.size() < kExtensionLength) return std::nullopt;
    std::string source(named.substr(0, named.size() - kExtensionLength));
    source += ".TMP";
    if (!StaysInFolder(source)) return std::nullopt;
    return LibraryPictureLine{line.substr(0, colon), std::move(source)};
}

// An unknown kind still gets a file, named with the "unk" extension.
std::string_view LibraryPictureExtension(PictureKind kind) {
    return kind == PictureKind::Unknown ? "unk" : PictureExtension(kind);
}

namespace {

// Reads, writes and enters one picture file of the exchange, for the line that names it first.
std::optional<WrittenLibraryPicture> WritePictureFile(OutputContext& ctx, ExchangeFiles& files,
                                                      const LibraryPictureLine& parsed,
                                                      const LibraryControlPlace& place, LibraryBudget& budget) {
    // The file count is checked before any reading. The count itself rises only after the export
    // gives a file name.
    if (budget.PictureFiles >= budget.Bounds.PictureFilesPerRun) {
        budget.SayOnce(ctx, "Library pictures left out: this run's library pictures reached " +
                                std::to_string(budget.Bounds.PictureFilesPerRun) + " files");
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = files.Read(parsed.SourceFile, kLibraryPictureCap);
    if (!bytes) return std::nullopt;
    // The bytes are charged once they are read and found to fit. The file count is raised only
    // later, after a successful export.
    if (budget.PictureBytes + bytes->size() > budget.Bounds.PictureBytesPerRun) {
        budget.SayOnce(ctx, "Library pictures left out: this run's library pictures reached " +
                                std::to_string(budget.Bounds.PictureBytesPerRun >> 20) + " MiB");
        return std::nullopt;
    }
    budget.PictureBytes += bytes->size();

    const PictureKind kind = SniffPictureType(*bytes);
    // The property comes from the library: it names a file only once made safe.
    const std::string safeProperty = CleanStem(parsed.Property, SafeFileNames::kMaxStem);
    const PictureOwner owner{place.Form, place.Control, safeProperty, place.Index};
    ExportedPicture exported = ExportPictureBytes(ctx, *bytes, owner, LibraryPictureExtension(kind));
    if (exported.FileName.empty()) return std::nullopt;
    ++budget.PictureFiles;
    // Records the property and control index, for example "Picture(3)".
    ctx.Out.ImagePropertyBox = OneLine(parsed.Property) + "(" + std::to_string(place.Index) + ")";
    // A refused entry leaves the property without its line; so does a picture of a kind not known,
    // which the IDE would not load from its entry.
    std::string entry =
        kind == PictureKind::Unknown ? std::string() : ctx.Companions.Add(CompanionPictureEntry(*bytes));
    return WrittenLibraryPicture{kind, std::move(exported.FileName), std::move(entry)};
}

}  // namespace

// The entry stored in `taken` can be nullopt. A later line naming the same source gets nullopt
// again without a new read or charge. A line that names an already written file shares its kind,
// file name and entry, but keeps its own property text.
std::optional<LibraryPicture> ExtractLibraryPicture(OutputContext& ctx, ExchangeFiles& files, std::string_view line,
                                                    const LibraryControlPlace& place, LibraryBudget& budget,
                                                    LibraryPictureFiles& taken) {
    const std::optional<LibraryPictureLine> parsed = ParseLibraryPictureLine(line);
    if (!parsed) return std::nullopt;
    auto found = taken.find(parsed->SourceFile);
    if (found == taken.end())
        found = taken.emplace(parsed->SourceFile, WritePictureFile(ctx, files, *parsed, place, budget)).first;
    if (!found->second) return std::nullopt;
    const WrittenLibraryPicture& written = *found->second;
    return LibraryPicture{OneLine(parsed->Property), written.Kind, written.FileName, written.Entry};
}

}  // namespace redere6
