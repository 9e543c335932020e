// A UserControl of the project whose instances hold controls in any form's data is written with
// ControlContainer True in its .ctl, where the IDE writes it; whichever form object is read first,
// and whatever the display options. A UserControl whose instances hold nothing, and a library
// control that merely shares its name, get no such line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "target/output/Report.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;

namespace {

constexpr std::string_view kContainerLine = "    ControlContainer=   -1  'True";

// The UserControl's own ids used here, in stream order.
constexpr uint8_t kDrawMode = 31, kClipControls = 50, kPosition = 53;

ControlSpec Inside(std::string name) {
    return {.name = std::move(name), .kind = controlkind::Label, .properties = {prop::Text(1, "inside")}};
}

ControlSpec Instance(std::string name, std::string className, std::vector<ControlSpec> children = {}) {
    return {.name = std::move(name),
            .kind = controlkind::External,
            .children = std::move(children),
            .externalClass = std::move(className),
            .externalData = {0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}};
}

ControlSpec Frame(std::string name, std::vector<ControlSpec> children) {
    return {.name = std::move(name),
            .kind = controlkind::Frame,
            .properties = {prop::Text(1, "Group")},
            .children = std::move(children)};
}

FormSpec UserControl(std::string name, std::vector<ControlSpec> controls = {}) {
    return {.name = std::move(name),
            .kind = formkind::UserControl,
            .stream = FormStreamSpec{.properties = {prop::Byte(kDrawMode, 13), prop::Flag(kClipControls),
                                                    prop::FormPosition(kPosition, {0, 0, 2400, 1200})},
                                     .controls = std::move(controls)}};
}

FormSpec Form(std::string name, std::vector<ControlSpec> controls) {
    return {.name = std::move(name), .stream = FormStreamSpec{.controls = std::move(controls)}};
}

// The sample project with the UserControls ucPanel and ucHost, the project's own control classes,
// and a library of controls, one of which is named ucPanel too.
TargetSpec ContainerSpec(std::vector<FormSpec> forms) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.objects.push_back({.name = "ucPanel", .typeFlags = objecttype::UserControl});
    spec.objects.push_back({.name = "ucHost", .typeFlags = objecttype::UserControl});
    spec.guiForms = std::move(forms);
    spec.components = {
        {.ocxFile = "", .className = "SampleProject.ucPanel", .furtherName = "ucPanel"},
        {.ocxFile = "", .className = "SampleProject.UCHOST", .furtherName = "ucHost"},
        {.ocxFile = "Panels.ocx", .className = "Panels.ucPanel", .furtherName = "ucPanel"},
    };
    return spec;
}

// Whether the .ctl holds the ControlContainer line; it must then stand once, between ClipControls
// and DrawMode, as the IDE orders a UserControl's lines.
bool HoldsContainerLine(const testrun::ExtractionResult& run, const std::string& file) {
    const std::vector<std::string> lines = TextLines(run.Files.at(file));
    const auto line = std::find(lines.begin(), lines.end(), kContainerLine);
    if (line == lines.end()) return false;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kContainerLine), 1) << file;
    EXPECT_TRUE(line != lines.begin() && (line - 1)->starts_with("    ClipControls    =")) << file;
    EXPECT_TRUE(line + 1 != lines.end() && (line + 1)->starts_with("    DrawMode        =")) << file;
    return true;
}

TEST(ControlContainers, AUserControlWhoseInstancesHoldControlsIsAContainer) {
    const FormSpec panel = UserControl("ucPanel");
    const FormSpec host = UserControl("ucHost");
    const FormSpec about = Form("frmAbout", {});
    const ControlSpec holding = Instance("pnlMain", "SampleProject.ucPanel", {Inside("lblInside")});
    const ControlSpec empty = Instance("pnlMain", "SampleProject.ucPanel");
    const struct {
        const char* Name;
        std::vector<FormSpec> Forms;
        bool PanelHolds;
        bool HostHolds;
    } cases[] = {
        {"a form read after the UserControl nests a Label in an instance",
         {panel, host, Form("frmMain", {holding}), about},
         true,
         false},
        {"a form read before the UserControl", {Form("frmMain", {holding}), about, host, panel}, true, false},
        {"the instance inside a Frame",
         {panel, host, Form("frmMain", {Frame("fraOuter", {holding})}), about},
         true,
         false},
        {"another UserControl's data nests a Label in an instance",
         {panel, UserControl("ucHost", {holding}), about},
         true,
         false},
        {"the class spelled in another letter case, as the host's component names it",
         {panel, host, Form("frmMain", {Instance("hstMain", "SampleProject.UCHOST", {Inside("lblInside")})}), about},
         false,
         true},
        {"instances without controls",
         {panel, host, Form("frmMain", {empty, Instance("hstMain", "x.ucHost")}), about},
         false,
         false},
        {"an instance standing in a Frame beside a Label",
         {panel, host, Form("frmMain", {Frame("fraOuter", {empty, Inside("lblBeside")})}), about},
         false,
         false},
        {"an instance after a Frame that holds a Label",
         {panel, host, Form("frmMain", {Frame("fraOuter", {Inside("lblInside")}), empty}), about},
         false,
         false},
        {"a library control of the same name holds a Label",
         {panel, host, Form("frmMain", {Instance("pnlLibrary", "Panels.ucPanel", {Inside("lblInside")})}), about},
         false,
         false},
        {"a class of no component ends in the UserControl's name",
         {panel, host, Form("frmMain", {Instance("pnlOther", "Other.ucPanel", {Inside("lblInside")})}), about},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = testrun::Extract(ContainerSpec(c.Forms));
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        EXPECT_EQ(HoldsContainerLine(run, "ucPanel.ctl"), c.PanelHolds);
        EXPECT_EQ(HoldsContainerLine(run, "ucHost.ctl"), c.HostHolds);
    }
}

TEST(ControlContainers, TheLineDoesNotDependOnTheDisplayOptions) {
    const std::vector<std::uint8_t> target =
        BuildTarget(ContainerSpec({UserControl("ucPanel"), UserControl("ucHost"),
                                   Form("frmMain", {Instance("pnlMain", "SampleProject.ucPanel", {Inside("lblIn")})}),
                                   Form("frmAbout", {})}))
            .bytes;
    const auto plain = testrun::Extract(target);
    ASSERT_EQ(plain.Status, 0) << plain.Window.Error.Text;
    ASSERT_TRUE(HoldsContainerLine(plain, "ucPanel.ctl"));
    for (const redere6::RunOptions& options :
         {redere6::RunOptions{.ObjectDetailsOption = 3, .CompositeOption = 4, .IDCOption = 2, .ShowOffsets = true},
          redere6::RunOptions{.ObjectDetailsOption = 3, .Verbose = true}}) {
        const auto shown = testrun::Extract(
            target, "target.exe", [&](redere6::Session& session, auto&) { session.Window().Options = options; });
        ASSERT_EQ(shown.Status, 0) << shown.Window.Error.Text;
        EXPECT_EQ(shown.Files.at("ucPanel.ctl"), plain.Files.at("ucPanel.ctl"));
    }
}

// A UserControl whose list grows past the spill threshold in the first pass (a P-code line per
// instruction) is not written out before its line goes in: the line stands in its slot.
TEST(ControlContainers, AListPastTheSpillThresholdKeepsTheLineInItsSlot) {
    TargetSpec spec = ContainerSpec({UserControl("ucPanel"), UserControl("ucHost"),
                                     Form("frmMain", {Instance("pnlMain", "SampleProject.ucPanel", {Inside("lblIn")})}),
                                     Form("frmAbout", {})});
    const auto panel = std::find_if(spec.objects.begin(), spec.objects.end(),
                                    [](const ObjectSpec& object) { return object.name == "ucPanel"; });
    ASSERT_NE(panel, spec.objects.end());
    for (const char* name : {"Fill", "Refill"})
        panel->methods.push_back({name, PcodeBody(redere6::kSpillThreshold / 2 + 500)});
    // Bytes after the image give the output budget room for the P-code lines.
    std::vector<std::uint8_t> target = BuildTarget(spec).bytes;
    target.resize(target.size() + (std::size_t{1} << 20));
    const auto run = testrun::Extract(
        target, "target.exe", [](redere6::Session& session, auto&) { session.Window().Options.CompositeOption = 4; });
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_GT(TextLines(run.Files.at("ucPanel.ctl")).size(), redere6::kSpillThreshold);
    EXPECT_TRUE(HoldsContainerLine(run, "ucPanel.ctl"));
}

}  // namespace
