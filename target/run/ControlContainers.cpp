/*
 * Records during Pass #1 where a ControlContainer line may be needed, and inserts those lines once
 * the component table is known. NoteNestingClasses gathers, without duplicates, the classes of the
 * form's controls that hold controls. NoteControlContainerPlace records each UserControl's name,
 * its current source list and the insertion index. WriteControlContainerLines must run after the
 * component table is read, because a class counts as the project's own only when that table lists
 * it without a file.
 */
#include "target/run/ControlContainers.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "sourcefiles/PropertyLines.h"
#include "sourcefiles/VbNames.h"
#include "target/run/RunContext.h"

namespace redere6 {

namespace {

// Whether the class is one of the project's own controls, an instance of the UserControl `name`.
bool IsInstanceOf(const ProjectModel& model, const std::string& className, const std::string& name) {
    // For example, "Proj.Tab" matches the name "tab", since the text after the last dot is
    // compared case-blind in the project's code page; a class with no dot never matches.
    const std::size_t dot = className.rfind('.');
    if (dot == std::string::npos ||
        CaseBlindName(className.substr(dot + 1), model.CodePage) != CaseBlindName(name, model.CodePage))
        return false;
    return std::any_of(model.Components.begin(), model.Components.end(), [&](const ExternalComponent& component) {
        return component.OcxFile.empty() && EqualIgnoringAsciiCase(component.ClassName, className);
    });
}

}  // namespace

void NoteNestingClasses(RunContext& ctx) {
    std::vector<std::string>& classes = ctx.Containers.NestingClasses;
    for (const ControlEntry& control : ctx.Form.Controls)
        if (control.HoldsControls && !control.ClassName.empty() &&
            std::find(classes.begin(), classes.end(), control.ClassName) == classes.end())
            classes.push_back(control.ClassName);
}

void NoteControlContainerPlace(RunContext& ctx, std::size_t index) {
    // The current composite index is the list being written at the moment of the call.
    ctx.Containers.UserControls.push_back({ctx.Form.FormName, static_cast<std::size_t>(ctx.Out.CompositeIndex), index});
}

void WriteControlContainerLines(RunContext& ctx) {
    const ControlContainers& containers = ctx.Containers;
    for (const ControlContainers::Place& place : containers.UserControls) {
        const bool holds =
            std::any_of(containers.NestingClasses.begin(), containers.NestingClasses.end(),
                        [&](const std::string& className) { return IsInstanceOf(ctx.Model, className, place.Name); });
        // A place whose list index is past the lists that exist is skipped.
        if (holds && place.List < ctx.Out.CompositeFiles.size())
            ctx.Out.CompositeFiles[place.List].Lines.InsertStructure(place.Index, {ControlContainerLine()});
    }
}

}  // namespace redere6
