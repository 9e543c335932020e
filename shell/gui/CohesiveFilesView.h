#pragma once

#include "shell/gui/MainWindowControls.h"
#include "shell/model/WindowModel.h"

namespace redere6 {

// The Cohesive Files viewer: the rebuilt source files of the last run, their names on the left
// and the lines of the chosen one on the right.
class CohesiveFilesView {
public:
    CohesiveFilesView(const MainControls& controls, const WindowModel& window);

    // Shows the viewer over the whole window with the first file in front, each file from its first line.
    void Open();
    void Close();
    // Lets go of the source lists before a run rebuilds them.
    void Detach();
    // Brings the first source list whose file name is the entry's to the front, at its first line.
    void Choose(int entry);

private:
    const MainControls& c_;
    const WindowModel& window_;
};

}  // namespace redere6
