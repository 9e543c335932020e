#include "target/model/ErrorMessages.h"

#include <array>

namespace redere6 {

namespace {

constexpr std::string_view kFlawed = "Displayed data may be flawed.";
constexpr std::string_view kObfuscation = "Possible Obfuscation.";
constexpr std::string_view kPacked = "(The program is packed with UPX: unpack it first, as upx -d does)";
constexpr std::string_view kSixtyFourBit = "(The program is built for 64-bit Windows: VB6 builds 32-bit programs only)";
constexpr std::string_view kNotNamedExe = "(REDERE6 analyzes a program only when its name ends in .exe)";

struct MessageRow {
    int Reason;
    std::string_view First;
    std::string_view Second;  // empty for a one-line message
};

constexpr MessageRow kMessages[] = {
#define REDERE6_REASON(reason, first, second) {reason, first, second},
#include "target/model/ErrorReasons.def"
#undef REDERE6_REASON
};

constexpr bool ReasonsAscend() {
    for (std::size_t i = 1; i < std::size(kMessages); ++i)
        if (kMessages[i - 1].Reason >= kMessages[i].Reason) return false;
    return true;
}
static_assert(ReasonsAscend(), "the reasons of the message table ascend, each once");

constexpr NamedRunError kNamedErrors[] = {
#define REDERE6_RUN_ERROR(name, number) {#name, RunError::name},
#include "target/model/RunErrors.def"
#undef REDERE6_RUN_ERROR
};

constexpr bool NumbersAscend() {
    for (std::size_t i = 1; i < std::size(kNamedErrors); ++i)
        if (ErrorNumber(kNamedErrors[i - 1].Error) >= ErrorNumber(kNamedErrors[i].Error)) return false;
    return true;
}
static_assert(NumbersAscend(), "the named errors ascend, each number once");

// Reasons 11 to 32: "Unknown X command or bad X data." by kind word.
constexpr std::array<std::string_view, 22> kKindWords{"FORM",
                                                      "LABEL",
                                                      "TEXTBOX",
                                                      "FRAME",
                                                      "COMMANDBUTTON",
                                                      "PICTUREBOX",
                                                      "OPTIONBUTTON",
                                                      "CHECKBOX",
                                                      "COMBOBOX",
                                                      "LISTBOX",
                                                      "HORIZONTALSCROLLBAR",
                                                      "VERTICALSCROLLBAR",
                                                      "TIMER",
                                                      "DRIVELISTBOX",
                                                      "DIRECTORYLISTBOX",
                                                      "FILELISTBOX",
                                                      "SHAPE",
                                                      "LINE",
                                                      "IMAGE",
                                                      "DATA",
                                                      "OLE",
                                                      "FORMMENU"};

std::string Join(std::string_view first, std::string_view second) {
    std::string text(first);
    if (!second.empty()) {
        text += "\r\n";
        text += second;
    }
    return text;
}

const MessageRow* RowOf(int reason) {
    for (const MessageRow& row : kMessages)
        if (row.Reason == reason) return &row;
    return nullptr;
}

// The second line of a refusal (reasons 4 and 6, whose rows have none) that says why the target
// was refused: a 64-bit or VB5 program, a packed one, or one whose name kept its entry from being
// read.
std::string_view RefusalDetail(int reason, const ErrorCircumstances& seen) {
    if (reason != 4 && reason != 6) return {};
    if (reason == 6 && seen.SixtyFourBit) return kSixtyFourBit;
    if (reason == 6 && seen.RuntimeDllName == "MSVBVM50.DLL") return "(REDERE6 will not analyze VB5 files)";
    if (seen.PackedByUpx) return kPacked;
    if (reason == 4 && seen.EntryLeftUnread) return kNotNamedExe;
    return {};
}

// The message's lines from its reason alone.
struct MessageLines {
    std::string First;
    std::string Second;
};

MessageLines LinesOf(int status, int reason) {
    // The version-entry step's code names its own failure; reason 10 has no row of its own.
    if (status == ErrorNumber(RunError::VersionResourceData))
        return {"Resource Data Not Valid.", std::string(kObfuscation)};
    if (reason == 99) return {"Unknown EXTERNAL LIBRARY command or bad EXTERNAL LIBRARY data.", std::string(kFlawed)};
    if (reason >= 11 && reason <= 32) {
        const std::string word(kKindWords[static_cast<std::size_t>(reason - 11)]);
        return {"Unknown " + word + " command or bad " + word + " data.", std::string(kFlawed)};
    }
    if (const MessageRow* row = RowOf(reason)) return {std::string(row->First), std::string(row->Second)};
    return {"Unknown error.", std::string(kFlawed)};
}

// A read that fails in a file shorter than its headers say is taken for one past its end: what
// the headers place beyond it is missing. A failed write and the user's stop are not the target's.
bool CutShort(int reason, const ErrorCircumstances& seen) {
    return reason != 90 && reason != 92 && seen.HeadersLength > seen.FileLength;
}

}  // namespace

std::string CutFileLine(std::uint64_t fileLength, std::uint64_t headersLength, bool atLeast) {
    return "(The file is shorter than its headers say: " + std::to_string(fileLength) + " of " +
           (atLeast ? "at least " : "") + std::to_string(headersLength) +
           " bytes; was it cut while copied or downloaded?)";
}

std::span<const NamedRunError> NamedRunErrors() { return kNamedErrors; }

std::string ErrorMessage(RunError error, std::string_view runtimeDllName) {
    return ErrorMessage(ErrorNumber(error), runtimeDllName);
}

std::string ErrorMessage(int status, std::string_view runtimeDllName) {
    return ErrorMessage(status, ErrorCircumstances{.RuntimeDllName = runtimeDllName});
}

std::string ErrorMessage(int status, const ErrorCircumstances& seen) {
    const int place = status / 100;
    const int reason = status - 100 * place;
    if (const std::string_view detail = RefusalDetail(reason, seen); !detail.empty()) {
        std::string message = Join(RowOf(reason)->First, detail);
        // A 64-bit program is refused by its headers alone, whatever the rest of the file holds:
        // a copy of it that was cut is told as well.
        if (seen.SixtyFourBit && CutShort(reason, seen))
            message = Join(message, CutFileLine(seen.FileLength, seen.HeadersLength, seen.HeadersLengthAtLeast));
        return message;
    }
    MessageLines lines = LinesOf(status, reason);
    if (CutShort(reason, seen)) {
        // The cut explains the failure better than obfuscation does; what an error means for the
        // output still holds, and the cut comes after it.
        const std::string cut = CutFileLine(seen.FileLength, seen.HeadersLength, seen.HeadersLengthAtLeast);
        lines.Second = lines.Second.empty() || lines.Second == kObfuscation ? cut : Join(lines.Second, cut);
    }
    return Join(lines.First, lines.Second);
}

}  // namespace redere6
