#include "vocabulary/ClassOfGuid.h"

#include <array>
#include <cstdint>
#include <span>

#include "platform/AsciiCase.h"
#include "target/model/Cursor.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

struct GuidRow {
    std::string_view Guid;
    std::string_view ClassKey;
};

constexpr std::string_view kUnknown = "Unknown";

// The interfaces of the run-time's intrinsic controls.
constexpr GuidRow kIntrinsicControls[] = {
    {"33AD4ED1-6699-11CF-B70C00AA0060D393", "Picture"},       {"33AD4ED9-6699-11CF-B70C00AA0060D393", "Label"},
    {"33AD4EE1-6699-11CF-B70C00AA0060D393", "TextBox"},       {"33AD4EE9-6699-11CF-B70C00AA0060D393", "Frame"},
    {"33AD4EF1-6699-11CF-B70C00AA0060D393", "CommandButton"}, {"33AD4EF9-6699-11CF-B70C00AA0060D393", "CheckBox"},
    {"33AD4F01-6699-11CF-B70C00AA0060D393", "OptionButton"},  {"33AD4F09-6699-11CF-B70C00AA0060D393", "ComboBox"},
    {"33AD4F11-6699-11CF-B70C00AA0060D393", "ListBox"},       {"33AD4F19-6699-11CF-B70C00AA0060D393", "HorScroll"},
    {"33AD4F21-6699-11CF-B70C00AA0060D393", "VerScroll"},     {"33AD4F29-6699-11CF-B70C00AA0060D393", "Timer"},
    {"33AD4F51-6699-11CF-B70C00AA0060D393", "DriveListBox"},  {"33AD4F59-6699-11CF-B70C00AA0060D393", "DirListBox"},
    {"33AD4F61-6699-11CF-B70C00AA0060D393", "FileListBox"},   {"33AD4F81-6699-11CF-B70C00AA0060D393", "Shape"},
    {"33AD4F89-6699-11CF-B70C00AA0060D393", "Line"},          {"33AD4F91-6699-11CF-B70C00AA0060D393", "Image"},
    {"33AD4FF9-6699-11CF-B70C00AA0060D393", "Data"},          {"33AD5001-6699-11CF-B70C00AA0060D393", "OLE"},
    {"33AD4F69-6699-11CF-B70C00AA0060D393", "Menu"},
};

constexpr GuidRow kHyperlink[] = {{"888A5A60-B283-11CF-8AD500A0C90AEA82", "Hyperlink"}};

// The form kinds. The two sentinels stand for the Form and MDIForm kinds and are looked up by the
// form table only: they lack the run-time's suffix, so the scan never meets them.
constexpr std::string_view kSdiFormSentinel = "99999999-9999-9999-9999999999999999";
constexpr std::string_view kMdiFormSentinel = "99999999-9999-9999-9999999999999998";
// The UserDocument's GUID; in real programs it also follows a form's own interface GUIDs (Standard
// EXEs, which hold no UserDocument, have it): a call through an interface it follows is a call on
// the form-kind object whose code is walked. Only outside such an object does its designer row answer.
constexpr std::string_view kOwnFormFollower = "33AD4EF2-6699-11CF-B70C00AA0060D393";
constexpr GuidRow kDesigners[] = {
    {kSdiFormSentinel, "SDIForm"},
    {kMdiFormSentinel, "MDIForm"},
    {"33AD501A-6699-11CF-B70C00AA0060D393", "PropertyPage"},
    {"33AD5012-6699-11CF-B70C00AA0060D393", "UserControl"},
    {kOwnFormFollower, "UserDocument"},
};

// The run-time's own classes end their GUIDs so.
constexpr std::string_view kRuntimeSuffix = "-6699-11CF-B70C00AA0060D393";

// Opcode bytes of NewIfNullPr (one-byte 24, FD F7). The lead byte is not kept, so another
// instruction with the same opcode byte passes as well.
constexpr int kNewIfNullPr = 0x24;
constexpr int kNewIfNullPrFd = 0xF7;

// How many GUIDs after the interface's the scan reads at most.
constexpr int kScannedGuids = 5;

// The key of the row whose GUID is exactly the text; letter case counts.
std::string_view ClassOfRow(std::span<const GuidRow> rows, std::string_view guidText) {
    for (const GuidRow& row : rows)
        if (row.Guid == guidText) return row.ClassKey;
    return kUnknown;
}

constexpr std::uint32_t kFormKind = 13;
constexpr std::uint32_t kMdiFormKind = 20;

// A Form or MDIForm the previous instruction loaded by name: the first form of that name, letter
// case aside as VB compares names, decides.
std::string_view FormClassOfCurrentObject(const PreviousInstruction& previous, const ProjectModel& model) {
    if (previous.Opcode != kNewIfNullPr && previous.Opcode != kNewIfNullPrFd) return kUnknown;
    // An empty name names no form, not even the form table's empty end entry.
    if (previous.CurrentObject.empty()) return kUnknown;
    for (const FormDataEntry& form : model.FormData) {
        if (!EqualIgnoringAsciiCase(form.Name, previous.CurrentObject)) continue;
        if (form.Kind == kFormKind) return ClassOfRow(kDesigners, kSdiFormSentinel);
        if (form.Kind == kMdiFormKind) return ClassOfRow(kDesigners, kMdiFormSentinel);
        return kUnknown;
    }
    return kUnknown;
}

// The GUID's text is written in upper case, as the suffix is.
bool HasRuntimeSuffix(std::string_view guidText) { return guidText.find(kRuntimeSuffix) != std::string_view::npos; }

// A user control, property page or user document: its class GUID follows the interface's. The
// first following GUID of the run-time's own decides, known to the designer table or not.
std::optional<std::string_view> ScanBaseClassGuid(const TargetView& file, FileOffset& guidOffset,
                                                  std::string_view walkedFormClass) {
    std::string text;  // one storage for every GUID scanned
    for (int scanned = 0; scanned < kScannedGuids; ++scanned) {
        // An offset past the file already would only wrap around.
        if (guidOffset >= file.End()) return std::nullopt;
        guidOffset = guidOffset + 16;
        Cursor cursor(file, guidOffset);
        const std::array<std::uint8_t, 16> bytes = cursor.ReadGuid();
        if (!cursor.Ok()) return std::nullopt;
        AssignGuidText(text, bytes);
        if (!HasRuntimeSuffix(text)) continue;
        if (text == kOwnFormFollower && !walkedFormClass.empty()) return walkedFormClass;
        return ClassOfRow(kDesigners, text);
    }
    return kUnknown;
}

}  // namespace

std::optional<std::string_view> ClassNameOfGuid(const TargetView& file, std::string_view guidText,
                                                FileOffset& guidOffset, const PreviousInstruction& previous,
                                                const ProjectModel& model, std::string_view walkedFormClass) {
    std::string_view key = ClassOfRow(kIntrinsicControls, guidText);
    if (key == kUnknown) key = ClassOfRow(kHyperlink, guidText);
    if (key == kUnknown) key = FormClassOfCurrentObject(previous, model);
    if (key == kUnknown) {
        const std::optional<std::string_view> scanned = ScanBaseClassGuid(file, guidOffset, walkedFormClass);
        if (!scanned) return std::nullopt;
        key = *scanned;
    }
    return key;
}

}  // namespace redere6
