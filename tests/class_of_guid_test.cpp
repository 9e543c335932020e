#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"
#include "tests/support/Guid.h"
#include "vocabulary/ClassOfGuid.h"

using namespace redere6;

namespace {

constexpr std::string_view kLabel = "33AD4ED9-6699-11CF-B70C00AA0060D393";
constexpr std::string_view kUserControl = "33AD5012-6699-11CF-B70C00AA0060D393";
constexpr std::string_view kPropertyPage = "33AD501A-6699-11CF-B70C00AA0060D393";
constexpr std::string_view kUserDocument = "33AD4EF2-6699-11CF-B70C00AA0060D393";
constexpr std::string_view kZero = "00000000-0000-0000-0000000000000000";
// A GUID of no table and without the run-time's suffix.
constexpr std::string_view kForeign = "12345678-9ABC-DEF0-0123456789ABCDEF";
// The run-time's suffix on a GUID of no table.
constexpr std::string_view kForeignRuntime = "33AD0000-6699-11CF-B70C00AA0060D393";

constexpr int kNewIfNullPr = 0x24;

// A file of GUIDs, the interface's first at offset 0.
struct Guids {
    explicit Guids(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            const auto guid = testsupport::GuidOfText(text);
            bytes.insert(bytes.end(), guid.begin(), guid.end());
        }
    }
    TargetView View() const { return TargetView(bytes); }
    std::vector<std::uint8_t> bytes;
};

ProjectModel WithForms(std::initializer_list<std::pair<std::string, std::uint32_t>> forms) {
    ProjectModel model;
    for (const auto& [name, kind] : forms) model.FormData.push_back({1, name, kind});
    return model;
}

struct Resolved {
    std::optional<std::string> Key;
    std::uint64_t Advanced = 0;  // how far the GUID offset moved
};

Resolved Resolve(const Guids& file, std::string_view guidText, PreviousInstruction previous = {},
                 const ProjectModel& model = {}) {
    FileOffset offset(0);
    Resolved resolved;
    resolved.Key = ClassNameOfGuid(file.View(), guidText, offset, previous, model);
    resolved.Advanced = offset.Value();
    return resolved;
}

}  // namespace

TEST(ClassOfGuid, IntrinsicControlsWhateverThePreviousInstruction) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"33AD4ED1", "Picture"},      {"33AD4ED9", "Label"},         {"33AD4EE1", "TextBox"},
        {"33AD4EE9", "Frame"},        {"33AD4EF1", "CommandButton"}, {"33AD4EF9", "CheckBox"},
        {"33AD4F01", "OptionButton"}, {"33AD4F09", "ComboBox"},      {"33AD4F11", "ListBox"},
        {"33AD4F19", "HorScroll"},    {"33AD4F21", "VerScroll"},     {"33AD4F29", "Timer"},
        {"33AD4F51", "DriveListBox"}, {"33AD4F59", "DirListBox"},    {"33AD4F61", "FileListBox"},
        {"33AD4F81", "Shape"},        {"33AD4F89", "Line"},          {"33AD4F91", "Image"},
        {"33AD4FF9", "Data"},         {"33AD5001", "OLE"},           {"33AD4F69", "Menu"},
    };
    const Guids noFile{};
    const ProjectModel model = WithForms({{"frmMain", 13}});
    for (const auto& [first, key] : cases) {
        const std::string guid = std::string(first) + "-6699-11CF-B70C00AA0060D393";
        for (const PreviousInstruction previous :
             {PreviousInstruction{}, PreviousInstruction{kNewIfNullPr, "frmMain"}, PreviousInstruction{0xF7, ""}}) {
            const Resolved resolved = Resolve(noFile, guid, previous, model);
            EXPECT_EQ(resolved.Key, std::string(key)) << guid;
            EXPECT_EQ(resolved.Advanced, 0u) << "no GUID after it is read";
        }
    }
    EXPECT_EQ(Resolve(noFile, "888A5A60-B283-11CF-8AD500A0C90AEA82").Key, "Hyperlink");
}

TEST(ClassOfGuid, OnlyTheExactUpperCaseTextIsInTheTables) {
    // Each falls through to the scan, whose five GUIDs are of no class.
    const Guids file{kForeign, kZero, kZero, kZero, kZero, kZero};
    for (const std::string_view text : {"33ad4f69-6699-11cf-b70c00aa0060d393", "33AD4F69-6699-11CF-B70C00AA0060D39",
                                        " 33AD4F69-6699-11CF-B70C00AA0060D393", "888a5a60-b283-11cf-8ad500a0c90aea82",
                                        "33AD4F6966991 1CFB70C00AA0060D393", ""}) {
        const Resolved resolved = Resolve(file, text);
        EXPECT_EQ(resolved.Key, "Unknown") << text;
        EXPECT_EQ(resolved.Advanced, 80u) << text;
    }
    // The designer table answers the scan only: its GUIDs as the interface's are of no class.
    for (const std::string_view text :
         {kUserControl, kPropertyPage, kUserDocument, std::string_view("99999999-9999-9999-9999999999999999")})
        EXPECT_EQ(Resolve(file, text).Key, "Unknown") << text;
}

TEST(ClassOfGuid, AFormNamedByNewIfNullPrGivesItsKind) {
    const ProjectModel model = WithForms(
        {{"frmMain", 13}, {"mdiFrame", 20}, {"ucButton", 40}, {"ppColours", 41}, {"docPage", 42}, {"frmMain", 20}});
    // After the interface GUID: none of the run-time's, then a user control's.
    const Guids file{kForeign, kForeign, kForeign, kUserControl};
    struct Case {
        PreviousInstruction Previous;
        std::string_view Key;
        std::uint64_t Advanced;
    };
    const Case cases[] = {
        {{kNewIfNullPr, "frmMain"}, "SDIForm", 0},  // the first of two forms of that name decides
        {{0xF7, "frmMain"}, "SDIForm", 0},          // FD F7, or any instruction with that opcode byte
        {{kNewIfNullPr, "mdiFrame"}, "MDIForm", 0},
        {{kNewIfNullPr, "ucButton"}, "UserControl", 48},  // no form class: the scan goes on
        {{kNewIfNullPr, "ppColours"}, "UserControl", 48},
        {{kNewIfNullPr, "docPage"}, "UserControl", 48},
        {{kNewIfNullPr, "FRMMAIN"}, "SDIForm", 0},  // VB names are case-blind
        {{kNewIfNullPr, "frmMain "}, "UserControl", 48},
        {{kNewIfNullPr, "(Unknown)"}, "UserControl", 48},
        {{0x0D, "frmMain"}, "UserControl", 48},  // not loaded by NewIfNullPr
        {{-1, "frmMain"}, "UserControl", 48},
        {{0x124, "frmMain"}, "UserControl", 48},
        {{0x1F7, "frmMain"}, "UserControl", 48},
    };
    for (const Case& c : cases) {
        const Resolved resolved = Resolve(file, kForeign, c.Previous, model);
        EXPECT_EQ(resolved.Key, std::string(c.Key)) << c.Previous.Opcode << " " << c.Previous.CurrentObject;
        EXPECT_EQ(resolved.Advanced, c.Advanced) << c.Previous.Opcode << " " << c.Previous.CurrentObject;
    }
}

TEST(ClassOfGuid, AnEmptyCurrentObjectNamesNoForm) {
    // A form table whose end entry reads as an empty name.
    const ProjectModel model = WithForms({{"frmMain", 13}, {"", 13}});
    const Guids file{kForeign, kPropertyPage};
    const Resolved resolved = Resolve(file, kForeign, {kNewIfNullPr, ""}, model);
    EXPECT_EQ(resolved.Key, "PropertyPage");
    EXPECT_EQ(resolved.Advanced, 16u);
    EXPECT_EQ(Resolve(file, kForeign, {kNewIfNullPr, "frmMain"}, WithForms({})).Key, "PropertyPage")
        << "a target without forms";
}

TEST(ClassOfGuid, TheScanStopsAtTheFirstGuidOfTheRuntime) {
    struct Case {
        std::vector<std::string_view> Following;
        std::string_view Key;
        std::uint64_t Advanced;
    };
    const Case cases[] = {
        {{kForeign, kZero, kUserControl}, "UserControl", 48},
        {{kPropertyPage}, "PropertyPage", 16},
        {{kZero, kZero, kZero, kZero, kUserDocument}, "UserDocument", 80},
        {{kLabel, kUserControl}, "Unknown", 16},  // a control's GUID ends the scan
        {{kForeignRuntime, kUserControl}, "Unknown", 16},
        {{kZero, kZero, kZero, kZero, kZero, kUserControl}, "Unknown", 80},  // a sixth GUID is not read
        {{"99999999-9999-9999-9999999999999999", "99999999-9999-9999-9999999999999998", kZero, kZero, kZero},
         "Unknown",
         80},  // the sentinels lack the suffix
    };
    for (const Case& c : cases) {
        Guids file{kZero};
        for (const std::string_view text : c.Following) {
            const auto guid = testsupport::GuidOfText(text);
            file.bytes.insert(file.bytes.end(), guid.begin(), guid.end());
        }
        const Resolved resolved = Resolve(file, kZero);
        EXPECT_EQ(resolved.Key, std::string(c.Key)) << c.Following.size();
        EXPECT_EQ(resolved.Advanced, c.Advanced) << c.Following.size();
    }
}

// In real programs the GUID whose designer row says "UserDocument" follows a form's own interface
// GUIDs: in a form-kind object's code it names the walked object's kind; elsewhere the row answers.
TEST(ClassOfGuid, TheGuidAfterAFormsOwnInterfacesNamesTheWalkedFormKind) {
    const Guids file{kForeign, kForeign, kUserDocument};
    const Guids userControl{kForeign, kForeign, kUserControl};
    const ProjectModel model = WithForms({{"mdiFrame", 20}});
    struct Case {
        const Guids& File;
        std::string_view Walked;
        PreviousInstruction Previous;
        std::string_view Key;
    };
    const Case cases[] = {
        {file, "SDIForm", {}, "SDIForm"},
        {file, "MDIForm", {}, "MDIForm"},
        {file, "UserControl", {}, "UserControl"},
        {file, "PropertyPage", {}, "PropertyPage"},
        {file, "UserDocument", {}, "UserDocument"},
        {file, "", {}, "UserDocument"},                                // a module's or class's code
        {userControl, "SDIForm", {}, "UserControl"},                   // another designer GUID keeps its row
        {file, "UserControl", {kNewIfNullPr, "mdiFrame"}, "MDIForm"},  // a form named before the call decides
    };
    for (const Case& c : cases) {
        FileOffset offset(0);
        const std::optional<std::string_view> key =
            ClassNameOfGuid(c.File.View(), kForeign, offset, c.Previous, model, c.Walked);
        EXPECT_EQ(key, std::string_view(c.Key)) << c.Walked;
    }
    FileOffset offset(0);
    EXPECT_EQ(ClassNameOfGuid(file.View(), kLabel, offset, {}, model, "SDIForm"), "Label") << "a control's interface";
}

TEST(ClassOfGuid, AScannedGuidOutsideTheFileGivesNoClass) {
    Guids file{kZero, kForeign, kForeign};
    FileOffset offset(0);
    EXPECT_EQ(ClassNameOfGuid(file.View(), kZero, offset, {}, {}), std::nullopt) << "the third GUID is missing";

    file.bytes.resize(file.bytes.size() + 15);
    offset = FileOffset(0);
    EXPECT_EQ(ClassNameOfGuid(file.View(), kZero, offset, {}, {}), std::nullopt) << "one byte short";

    file.bytes.push_back(0);
    const auto guid = testsupport::GuidOfText(kUserDocument);
    file.bytes.insert(file.bytes.end(), guid.begin(), guid.end());
    offset = FileOffset(0);
    EXPECT_EQ(ClassNameOfGuid(file.View(), kZero, offset, {}, {}), "UserDocument") << "the last GUID ends the file";

    // Offsets past the file, the last one so far that adding 16 would wrap round to the file's start.
    for (const std::uint64_t far :
         {file.bytes.size(), file.bytes.size() + 100, std::numeric_limits<std::uint64_t>::max() - 15}) {
        offset = FileOffset(far);
        EXPECT_EQ(ClassNameOfGuid(file.View(), kZero, offset, {}, {}), std::nullopt) << far;
    }
    // A known class needs no read.
    offset = FileOffset(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(ClassNameOfGuid(file.View(), kLabel, offset, {}, {}), "Label");
}
