#include "target/model/ErrorMessages.h"

#include <array>

namespace redere6 {

namespace {

constexpr std::string_view kFlawed = "Displayed data may be flawed.";
constexpr std::string_view kObfuscation = "Possible Obfuscation.";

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

}  // namespace

std::span<const NamedRunError> NamedRunErrors() { return kNamedErrors; }

std::string ErrorMessage(RunError error, std::string_view runtimeDllName) {
    return ErrorMessage(ErrorNumber(error), runtimeDllName);
}

std::string ErrorMessage(int status, std::string_view runtimeDllName) {
    const int place = status / 100;
    const int reason = status - 100 * place;
    if (reason == 6 && runtimeDllName == "MSVBVM50.DLL")
        return Join("Not proper VB interpreter.", "(REDERE6 will not analyze VB5 files)");
    // The version-entry step's code names its own failure; reason 10 has no row of its own.
    if (status == ErrorNumber(RunError::VersionResourceData)) return Join("Resource Data Not Valid.", kObfuscation);
    if (reason == 99) return Join("Unknown EXTERNAL LIBRARY command or bad EXTERNAL LIBRARY data.", kFlawed);
    if (reason >= 11 && reason <= 32) {
        const std::string_view word = kKindWords[static_cast<std::size_t>(reason - 11)];
        return Join("Unknown " + std::string(word) + " command or bad " + std::string(word) + " data.", kFlawed);
    }
    for (const MessageRow& row : kMessages)
        if (row.Reason == reason) return Join(row.First, row.Second);
    return Join("Unknown error.", kFlawed);
}

}  // namespace redere6
