/*
 * Sets the window's fields for each step of its life. ResetMainWindow runs on a new target,
 * EnterRunningState as a run starts and PutWindowToRest when it ends. ShowLastPicture moves the
 * Image Pool to its end.
 */
#include "shell/model/WindowStates.h"

namespace redere6 {

void ResetMainWindow(WindowModel& w) {
    // The file name is copied out before the panel is replaced by a default one, then put back, so
    // a reset keeps the opened target's name.
    const std::string fileName = w.Panel.FileName;
    w.Panel = ProjectDataPanel{};
    w.Panel.FileName = fileName;
    w.ObjectPool.Clear();
    w.ObjectDetails.Clear();
    w.ExternalsPool.Clear();
    w.ObjectPool.HorizontalExtent = w.ObjectDetails.HorizontalExtent = w.ExternalsPool.HorizontalExtent = 0;
    w.ObjectDetailsCaption = "Object Details";
    w.OwnerNameBox = w.ImagePropertyBox = w.FormNameBox = "(NONE)";
    w.ImageNames.Clear();
    w.ImagePoolMaximum = 0;
    w.ImagePoolVisible = false;
    w.ObjectDetailsVisible = true;
    w.GraphicViewVisible = false;
}

void EnterRunningState(WindowModel& w) {
    w.Hourglass = true;
    w.GraphicViewVisible = false;
    w.ObjectDetailsVisible = true;
    w.Progress.ProgressVisible = true;
    w.Progress.ProcedureProgressVisible = true;
    w.ExtractEnabled = false;
    w.AbortEnabled = true;
    w.MenusEnabled = false;
    w.GraphicImageEnabled = false;
    w.ImagePoolVisible = false;
    w.ImagePoolValue = 0;
}

void PutWindowToRest(WindowModel& w) {
    ProgressState& p = w.Progress;
    p.ProgressFraction = 0;
    p.ProcedureProgressFraction = 0;
    p.PassVisible = p.ControlPctVisible = p.ProcPctVisible = false;
    p.ProcedureProgressTextVisible = p.ProgressVisible = p.ProcedureProgressVisible = false;
    w.MenusEnabled = true;
    w.GraphicImageEnabled = true;
    w.AbortEnabled = false;
    w.Hourglass = false;
}

void ShowLastPicture(WindowModel& w) {
    // With a maximum of zero or below, the Image Pool's visibility and value stay as they were.
    if (w.ImagePoolMaximum <= 0) return;
    w.ImagePoolVisible = true;
    w.ImagePoolValue = w.ImagePoolMaximum;
}

}  // namespace redere6
