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

constexpr std::array<MessageRow, 35> kMessages{{
    {1, "Not an executable file.", ""},
    {2, "Invalid file header.", ""},
    {3, "Not a PE file.", ""},
    {4, "Not a VB6 executable file.", ""},
    {5, "Not proper VB version.", ""},
    {6, "Not proper VB interpreter.", ""},
    {7, "Internal file error.", ""},
    {8, "Unknown StartUp module.", "Not FRM or BAS."},
    {9, "Cannot parse non-existant module.", ""},
    {33, "Unknown FORM type.", kFlawed},
    {34, "Invalid PROJECT HEADER.", "Not VB structure."},
    {35, "Interpreter Data Not Valid.", kObfuscation},
    {38, "Not a VB6 executable file.", ""},
    {39, "Not a VB6 executable file or VB6 OCX library file.", ""},
    {78, "Section Data Not Valid.", kObfuscation},
    {79, "Resource Data Not Valid.", kObfuscation},
    {80, "Export Data Not Valid.", kObfuscation},
    {81, "Improper code flow detected.", "This procedure may be invalid in the actual executable."},
    {82, "Import Data Not Valid.", kObfuscation},
    {83, "Too Many Procedures in Current Process.", ""},
    {84, "Control Data Not Valid.", kObfuscation},
    {85, "Unknown Code Type", ""},
    {86, "Too Many Library Events", ""},
    {87, "Unknown Module Type", ""},
    {88, "Bad Code Data", ""},
    {89, "Bad Display Data", ""},
    {90, "Unknown File Error", ""},
    {91, "Too Many Items", ""},
    {92, "User Abort", ""},
    {93, "Bad PROCEDURE or FUNCTION data.", kFlawed},
    {94, "Unknown FORMMENU command or bad FORMMENU data.", kFlawed},
    {95, "Unknown FORM command or bad FORM data.", kFlawed},
    {96, "Too many embedded controls in target program.", kFlawed},
    {97, "Unknown CONTROL command or bad CONTROL data.", kFlawed},
    {98, "Unknown GRAPHIC command or bad GRAPHIC data.", kFlawed},
}};

// Reasons 11 to 32: "Unknown X command or bad X data." by kind word.
constexpr std::array<std::string_view, 22> kKindWords{
    "FORM", "LABEL", "TEXTBOX", "FRAME", "COMMANDBUTTON", "PICTUREBOX", "OPTIONBUTTON", "CHECKBOX",
    "COMBOBOX", "LISTBOX", "HORIZONTALSCROLLBAR", "VERTICALSCROLLBAR", "TIMER", "DRIVELISTBOX",
    "DIRECTORYLISTBOX", "FILELISTBOX", "SHAPE", "LINE", "IMAGE", "DATA", "OLE", "FORMMENU"};

std::string Join(std::string_view first, std::string_view second) {
    std::string text(first);
    if (!second.empty()) {
        text += "\r\n";
        text += second;
    }
    return text;
}

}  // namespace

std::string ErrorMessage(int status, std::string_view runtimeDllName) {
    const int place = status / 100;
    const int reason = status - 100 * place;
    if (reason == 6 && runtimeDllName == "MSVBVM50.DLL")
        return Join("Not proper VB interpreter.", "(REDERE6 will not analyze VB5 files)");
    // The version-entry step's code names its own failure; reason 10 has no row of its own.
    if (status == 210) return Join("Resource Data Not Valid.", kObfuscation);
    if (reason == 99)
        return Join("Unknown EXTERNAL LIBRARY command or bad EXTERNAL LIBRARY data.", kFlawed);
    if (reason >= 11 && reason <= 32) {
        const std::string_view word = kKindWords[static_cast<std::size_t>(reason - 11)];
        return Join("Unknown " + std::string(word) + " command or bad " + std::string(word) + " data.", kFlawed);
    }
    for (const MessageRow& row : kMessages)
        if (row.Reason == reason) return Join(row.First, row.Second);
    return Join("Unknown error.", kFlawed);
}

}  // namespace redere6
