#include "target/output/LibraryResults.h"

#include <algorithm>
#include <string>

#include "formdata/PictureKinds.h"
#include "platform/store/FileStore.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

constexpr std::string_view kVersionMark = "LibraryVersion";
constexpr std::size_t kVersionLength = 3;
constexpr double kFirstVersionTaken = 3;

// The number a text starts with as VB's Val reads it in decimal: blanks, tabs and line feeds are
// passed over anywhere, then a sign, digits and a fraction; 0 when none.
double ValOf(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') kept.push_back(c);
    std::size_t at = 0;
    double sign = 1;
    if (at < kept.size() && (kept[at] == '-' || kept[at] == '+')) sign = kept[at++] == '-' ? -1 : 1;
    double value = 0;
    for (; at < kept.size() && kept[at] >= '0' && kept[at] <= '9'; ++at) value = value * 10 + (kept[at] - '0');
    if (at < kept.size() && kept[at] == '.')
        for (double scale = 0.1; ++at < kept.size() && kept[at] >= '0' && kept[at] <= '9'; scale /= 10)
            value += (kept[at] - '0') * scale;
    return sign * value;
}

bool IsPictureLine(std::string_view line) { return line.find(kLibraryPictureMark) != std::string_view::npos; }

std::string Indentation(const LibraryControlPlace& place) {
    return std::string(static_cast<std::size_t>(4 * std::max(place.Depth, 0)), ' ');
}

// A picture property as the IDE writes one kept in the companion file: the name in 16 columns,
// "=", three blanks and the entry's reference.
std::string EntryLine(const LibraryPicture& picture) {
    constexpr std::size_t kNameColumns = 16;
    std::string line = picture.Property;
    if (line.size() < kNameColumns) line.append(kNameColumns - line.size(), ' ');
    return line + "=   " + picture.Entry;
}

void AddSourceLine(OutputContext& ctx, const std::string& line) {
    OutputList& source = ctx.Out.CurrentSourceList().Lines;
    source.Add(OneLine(line));
    source.SelectLast();
}

// The lines of a result file within the bounds of one file; nullopt when the file is missing.
std::optional<LibraryLines> ResultLines(OutputContext& ctx, ExchangeFiles& files, std::string_view name,
                                        LibraryBudget& budget, std::optional<std::vector<std::uint8_t>>& bytes) {
    bytes = files.Read(name, kLibraryResultCap);
    if (!bytes) return std::nullopt;
    LibraryLines lines = LibraryResultLines(*bytes, budget.Bounds.LinesPerResultFile);
    if (lines.Cut)
        budget.SayOnce(ctx, "Library results left out: a result file holds more than " +
                                std::to_string(budget.Bounds.LinesPerResultFile) + " lines");
    return lines;
}

// How many of the lines come before the first block they leave open (Begin or BeginProperty
// without its End): a result cut short keeps those.
std::size_t ClosedBlocksLength(const std::vector<std::string>& lines) {
    int depth = 0;
    std::size_t closed = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i];
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        const std::string_view word = text.substr(0, text.find(' '));
        if (word == "Begin" || word == "BeginProperty")
            ++depth;
        else if ((text == "End" || text == "EndProperty") && depth > 0)
            --depth;
        if (depth == 0) closed = i + 1;
    }
    return closed;
}

}  // namespace

LibraryLines LibraryResultLines(std::span<const std::uint8_t> bytes, std::size_t maxLines) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LibraryLines taken;
    std::vector<std::string_view>& lines = taken.Lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        if (end - at > kLibraryLineCap) break;
        if (lines.size() == maxLines) {
            taken.Cut = true;
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at == text.size()) break;
        at += text.compare(at, 2, "\r\n") == 0 ? 2u : 1u;
    }
    return taken;
}

bool IsLibraryVersionHeader(std::string_view line) {
    if (line.find(kVersionMark) == std::string_view::npos) return false;
    return ValOf(line.substr(line.size() - kVersionLength)) >= kFirstVersionTaken;
}

std::vector<LibraryPicture> ShowLibraryDetails(OutputContext& ctx, ExchangeFiles& files,
                                               const LibraryControlPlace& place, LibraryBudget& budget,
                                               const std::function<void()>& yield) {
    std::vector<LibraryPicture> pictures;
    std::optional<std::vector<std::uint8_t>> bytes;
    const std::optional<LibraryLines> lines = ResultLines(ctx, files, kLibraryDetailsFile, budget, bytes);
    if (!lines) return pictures;
    std::size_t pictureLines = 0;
    LibraryPictureFiles taken;
    for (std::string_view line : lines->Lines) {
        if (!IsPictureLine(line)) {
            if (!budget.TakeLine(ctx, line.size())) break;
            AddObjectDetails(ctx, {OneLine(line)});
            continue;
        }
        if (pictureLines++ >= budget.Bounds.PicturesPerExchange) {
            budget.SayOnce(ctx, "Library pictures left out: a result names more than " +
                                    std::to_string(budget.Bounds.PicturesPerExchange) + " pictures");
            continue;
        }
        if (!budget.TakeLine(ctx, line.size())) break;
        std::optional<LibraryPicture> picture = ExtractLibraryPicture(ctx, files, line, place, budget, taken);
        if (!picture) continue;
        AddObjectDetails(ctx, {picture->Property + ": " + std::string(PictureKindText(picture->Kind))});
        pictures.push_back(std::move(*picture));
        yield();
    }
    return pictures;
}

void AddLibrarySourceLines(OutputContext& ctx, ExchangeFiles& files, const LibraryControlPlace& place,
                           std::span<const LibraryPicture> pictures, LibraryBudget& budget) {
    std::optional<std::vector<std::uint8_t>> bytes;
    const std::optional<LibraryLines> taken = ResultLines(ctx, files, kLibrarySourceFile, budget, bytes);
    if (!taken) return;
    const std::vector<std::string_view>& lines = taken->Lines;
    // A file without a first line is a library that wrote no source lines, not a wrong version.
    if (lines.empty()) return;
    const std::string indentation = Indentation(place);
    if (!IsLibraryVersionHeader(lines.front())) {
        AddSourceLine(ctx, indentation + "{Invalid Library Version}");
        return;
    }
    // The lines go into the source list together, all or none, as the output budget lets them; a
    // result cut short keeps its lines up to its first block left open.
    std::vector<std::string> block;
    bool cut = false;
    std::size_t nextPicture = 0;
    for (std::size_t i = 1; i < lines.size() && !cut; ++i) {
        const std::string_view line = lines[i];
        if (!IsPictureLine(line)) {
            cut = !budget.TakeLine(ctx, line.size());
            if (!cut) block.push_back(OneLine(indentation + std::string(line)));
            continue;
        }
        if (nextPicture == pictures.size()) continue;
        const LibraryPicture& picture = pictures[nextPicture++];
        if (picture.Entry.empty()) continue;
        cut = !budget.TakeLine(ctx, line.size());
        if (!cut) block.push_back(OneLine(indentation + EntryLine(picture)));
    }
    if (cut || taken->Cut) block.resize(ClosedBlocksLength(block));
    OutputList& source = ctx.Out.CurrentSourceList().Lines;
    source.AddBlock(block);
    source.SelectLast();
}

}  // namespace redere6
