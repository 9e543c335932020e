/*
 * Gives a new window its start state: the pools, the details list and the composite file lists
 * each hold one "(NONE)" entry.
 */
#include "shell/model/WindowModel.h"

namespace redere6 {

WindowModel NewWindowModel() {
    WindowModel window;
    window.ObjectPool.AddUnsorted("(NONE)");
    window.ExternalsPool.AddUnsorted("(NONE)");
    window.ObjectDetails.Add("(NONE)");
    window.CompositeFileList.Add("(NONE)");
    window.CompositeFiles[0].Lines.Add("(NONE)");
    return window;
}

}  // namespace redere6
