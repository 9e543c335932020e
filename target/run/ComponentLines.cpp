#include "target/run/ComponentLines.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/store/FileStore.h"
#include "sourcefiles/KnownComponents.h"
#include "sourcefiles/PropertyValueTexts.h"
#include "target/output/Report.h"
#include "target/read/ComponentTable.h"

namespace redere6 {

namespace {

// Where the project file takes its Object= lines.
constexpr std::size_t kProjectObjectLine = 2;
// Where a form file takes them: right after its VERSION line.
constexpr std::size_t kFormObjectLine = 1;

std::string ProjectObjectLine(const KnownComponent& known, const std::string& file) {
    return "Object={" + std::string(known.Guid) + "}#" + std::string(known.Version) + "#0; " + ProjectLineText(file);
}

// A form file names its components in the IDE's own form-file syntax.
std::string FormObjectLine(const ExternalControlEntry& entry) {
    const std::string_view version = ComponentByFile(AsciiUpper(entry.OcxFile)).Version;
    return "Object = \"{" + entry.Guid + "}#" + std::string(version) + "#0\"; " +
           QuotedText(ProjectLineText(entry.OcxFile));
}

// A component gets Object= lines when it is a control library: not a control class of the
// project itself (no file) and not the runtime of one of the run's designers.
bool IsControlLibrary(const ExternalComponent& component, const std::vector<std::string>& designerClasses) {
    return !component.OcxFile.empty() &&
           std::find(designerClasses.begin(), designerClasses.end(), component.ClassName) == designerClasses.end();
}

}  // namespace

void ReadComponents(RunContext& ctx) {
    ReadComponentTable(ctx.Target.View(), ctx.Model);
    SortedOutputList& pool = ctx.Out.ExternalsPool;
    std::set<std::string> listed(pool.Lines().begin(), pool.Lines().end());
    // The component of each class: a later entry of one class completes its controls instead.
    std::map<std::string, std::pair<const ExternalComponent*, KnownComponent>> byClass;
    std::vector<std::string> projectLines;
    for (const ExternalComponent& component : ctx.Model.Components) {
        if (component.OcxFile.empty()) continue;
        const KnownComponent known = ComponentByFile(AsciiUpper(component.OcxFile));
        if (listed.insert(component.OcxFile).second) {
            pool.Add(component.OcxFile);
            pool.SelectLast();
            if (IsControlLibrary(component, ctx.ExtLibrary.DesignerClasses)) {
                projectLines.push_back(ProjectObjectLine(known, component.OcxFile));
                if (known.File.empty())
                    AddObjectDetails(ctx, {OneLine("The IDE will not find component " + component.OcxFile +
                                                   ": its Object= line holds {?}")});
            }
        }
        if (IsControlLibrary(component, ctx.ExtLibrary.DesignerClasses))
            byClass.insert_or_assign(component.ClassName, std::pair{&component, known});
    }
    // Each component's line stands before those of the components before it in the table; they
    // go in at once, so that a long table does not move the lines after them once per component.
    if (!projectLines.empty())
        ctx.Out.CompositeFiles[0].Lines.Insert(kProjectObjectLine,
                                               std::vector<std::string>(projectLines.rbegin(), projectLines.rend()));
    for (ExternalControlEntry& entry : ctx.ExtLibrary.ExternalControls) {
        const auto found = byClass.find(entry.ClassName);
        if (found == byClass.end()) continue;
        entry.OcxFile = found->second.first->OcxFile;
        entry.Guid = found->second.second.Guid;
    }
}

void WriteObjectLines(RunContext& ctx) {
    RunOutputs& out = ctx.Out;
    const int forms = std::min<int>(out.CompositeIndex, static_cast<int>(ctx.Model.FormCount()));
    // Per form, its components in the order their first controls were read.
    std::map<int, std::vector<const ExternalControlEntry*>> firstUses;
    for (ExternalControlEntry& entry : ctx.ExtLibrary.ExternalControls) {
        if (entry.OcxFile.empty() || entry.ObjectLineWritten || entry.ListIndex < 1 || entry.ListIndex > forms)
            continue;
        std::vector<const ExternalControlEntry*>& uses = firstUses[entry.ListIndex];
        const bool seen = std::any_of(uses.begin(), uses.end(),
                                      [&](const ExternalControlEntry* use) { return use->OcxFile == entry.OcxFile; });
        if (!seen) uses.push_back(&entry);
        entry.ObjectLineWritten = true;
    }
    // Each line goes in before the lines of the components used earlier, whatever the cut: the
    // form's Begin lines of those controls need them.
    for (const auto& [list, uses] : firstUses) {
        std::vector<std::string> lines;
        for (auto use = uses.rbegin(); use != uses.rend(); ++use) lines.push_back(FormObjectLine(**use));
        out.CompositeFiles[static_cast<std::size_t>(list)].Lines.InsertStructure(kFormObjectLine, std::move(lines));
    }
}

}  // namespace redere6
