#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace redere6 {

struct RunContext;

// What the form data tells of the project's UserControls as containers. A UserControl's own form
// data may be read before a form that nests controls in one of its instances, so its lines are
// written without the ControlContainer line, and the line goes in after Pass #1.
struct ControlContainers {
    // The library classes of the external controls the walk nested controls in, each once.
    std::vector<std::string> NestingClasses;
    // Each UserControl read: its name, its source list and where that list takes the line.
    struct Place {
        std::string Name;
        std::size_t List = 0;
        std::size_t Index = 0;
    };
    std::vector<Place> UserControls;
};

// After a form object's walk: the classes of its external controls that hold controls.
void NoteNestingClasses(RunContext& ctx);
// The UserControl being read takes its ControlContainer line at `index` of its source list.
void NoteControlContainerPlace(RunContext& ctx, std::size_t index);
// After the component table is read: the ControlContainer line of each UserControl of the project
// whose instances hold controls in any form's data. A class names the project's own UserControl
// when the component table lists it without a file and its name after the last "." is the
// UserControl's.
void WriteControlContainerLines(RunContext& ctx);

}  // namespace redere6
