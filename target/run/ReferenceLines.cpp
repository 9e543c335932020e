#include "target/run/ReferenceLines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "target/model/ProjectModel.h"

namespace redere6 {

namespace {

// Each line as the IDE writes it: the library's GUID, version and locale, the file where it is
// usually registered (a hint; the IDE finds the library by its GUID), its description.
constexpr std::string_view kOleAutomation =
    "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\system32\\stdole2.tlb#OLE Automation";
constexpr std::string_view kDataReportDesigner =
    "Reference=*\\G{642AC760-AAB4-11D0-8494-00A0C90DC8A9}#1.0#0#C:\\WINDOWS\\system32\\MSDBRPTR.DLL#Microsoft Data "
    "Report Designer v6.0";
constexpr std::string_view kDataEnvironmentInstance =
    "Reference=*\\G{3D5C6BF0-69A3-11D0-B393-00A0C9055D8E}#1.0#0#C:\\Program Files\\Common "
    "Files\\designer\\MSDERUN.DLL#Microsoft Data Environment Instance 1.0";
constexpr std::string_view kDataFormatting =
    "Reference=*\\G{6B263850-900B-11D0-9484-00A0C91110ED}#1.0#0#C:\\WINDOWS\\system32\\MSSTDFMT.DLL#Microsoft Data "
    "Formatting Object Library";

bool HoldsObjectOf(const ProjectModel& model, std::uint32_t type) {
    return std::any_of(model.ObjectRecords.begin(), model.ObjectRecords.end(),
                       [type](const ObjectRecord& object) { return object.TypeFlags == type; });
}

}  // namespace

void WriteReferenceLines(RunContext& ctx) {
    RunOutputs& out = ctx.Out;
    OutputList& project = out.CompositeFiles[0].Lines;
    // Right after the Type= line; first when the target gave no project data.
    const bool typed = !project.Lines().empty() && project[0].rfind("Type=", 0) == 0;
    std::vector<std::string> lines{std::string(kOleAutomation)};
    const bool dataReport = HoldsObjectOf(ctx.Model, ObjectType::DataReport);
    if (dataReport) lines.emplace_back(kDataReportDesigner);
    // The IDE adds the Data Formatting library with a Data Report: its text boxes hold DataFormat
    // blocks.
    if (dataReport || ctx.Form.DataFormatRead) lines.emplace_back(kDataFormatting);
    if (HoldsObjectOf(ctx.Model, ObjectType::DataEnvironment)) lines.emplace_back(kDataEnvironmentInstance);
    project.Insert(typed ? 1 : 0, std::move(lines));
}

}  // namespace redere6
