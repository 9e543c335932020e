// Calls on a form-kind object's own members. In real programs the linker writes an object's own
// interface GUIDs and, right after them, a GUID of the run-time's own; a call through such an
// interface from the object's own code (Me.Show, Me.Caption = ...) is named from the member table
// of the walked object's form kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/WalkTargets.h"
#include "tests/support/Guid.h"

using namespace testsupport;
using namespace walktargets;

namespace {

constexpr std::uint8_t kVCallHresult = 0x0D;
// The run-time's GUID that follows a form's own interface GUIDs.
constexpr std::string_view kFollower = "33AD4EF2-6699-11CF-B70C00AA0060D393";

// VCallHresult of a member at a virtual-table offset through the interface of pool entry 0.
std::vector<std::uint8_t> CallOwnMember(std::uint16_t offset) {
    return {kVCallHresult, static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8), 0x00, 0x00};
}

// An object whose one procedure calls two members of its own interface: its interface and event
// GUIDs, then the run-time's GUID that follows them.
ObjectSpec CallingItsOwnMembers(std::string name, std::uint32_t type, std::uint16_t first, std::uint16_t second) {
    std::vector<std::uint8_t> code = CallOwnMember(first);
    const std::vector<std::uint8_t> then = CallOwnMember(second);
    code.insert(code.end(), then.begin(), then.end());
    code.push_back(kEndProc);
    ObjectSpec object = Object(name, type, {Unnamed(code)});
    object.guids = {DeterministicGuid(name + " interface"), DeterministicGuid(name + " events"), GuidOfText(kFollower)};
    object.pooledGuids = 1;
    return object;
}

struct KindCase {
    const char* what;
    std::uint32_t type;
    std::uint8_t kind;
    std::string file;  // the rebuilt file of the object
    std::uint16_t first, second;
    std::string named1, named2;  // the two calls' Type_Name_Method
};

TEST(FormMemberCalls, ACallOnItsOwnInterfaceIsNamedFromTheWalkedFormKindsTable) {
    const KindCase cases[] = {
        // Me.Show and Me.Caption = ..., which the UserDocument table called GetContinuousScroll
        // and an unnamed slot.
        {"a Form", objecttype::Form, formkind::Form, "frmOwn.frm", 0x2B0, 0x54, "SDIForm_Unknown_DoShow",
         "SDIForm_Unknown_SetCaption"},
        {"an MDIForm", objecttype::Form, formkind::MdiForm, "frmOwn.frm", 0x2EC, 0x50, "MDIForm_Unknown_DoArrange",
         "MDIForm_Unknown_GetCaption"},
        {"a UserControl", objecttype::UserControl, formkind::UserControl, "frmOwn.ctl", 0x310, 0x3A0,
         "UserControl_Unknown_GetBorderStyle", "UserControl_Unknown_DoCancelAsncRead"},
        {"a PropertyPage", objecttype::PropertyPage, formkind::PropertyPage, "frmOwn.pag", 0x50, 0x30C,
         "PropertyPage_Unknown_GetCaption", "PropertyPage_Unknown_DoOLEDrag"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        TargetSpec spec = Project({CallingItsOwnMembers("frmOwn", c.type, c.first, c.second)});
        spec.guiForms = {{.name = "frmOwn", .kind = c.kind}};
        const testrun::ExtractionResult run =
            testrun::Extract(BuildTarget(spec).bytes, "target.exe", [](redere6::Session& session, auto&) {
                session.Window().Options = {.ObjectDetailsOption = 1, .CompositeOption = 4};
            });
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        ASSERT_EQ(run.Files.count(c.file), 1u);
        const std::string& source = run.Files.at(c.file);
        EXPECT_NE(source.find("'Call Type_Name_Method: \"" + c.named1 + "\"."), std::string::npos) << source;
        EXPECT_NE(source.find("'Call Type_Name_Method: \"" + c.named2 + "\"."), std::string::npos) << source;
        EXPECT_EQ(source.find("UserDocument_"), std::string::npos);
    }
}

}  // namespace
