/*
 * Builds the end-of-run error report from ctx.ErrorStatus: the message goes into the current
 * source list as a marked block and into the Error dialog. The target and report are closed, two
 * tones sound, and the window is put back to rest.
 */
#include "target/ErrorReporter.h"

#include "shell/model/WindowStates.h"
#include "target/ErrorMessages.h"

namespace redere6 {

std::string ErrorDialogText(const std::string& message) {
    return message + "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.";
}

void ReportError(RunContext& ctx) {
    WindowModel& w = ctx.Window;
    const std::string message = ErrorMessage(ctx.ErrorStatus, ctx.Model.Pe.Signatures.RuntimeDllName);
    // Reason 92 is the status modulo 100. It is the reason RunContext::Yield sets through status
    // 492, and it alone brings back the last picture first.
    if (ctx.ErrorStatus % 100 == 92) ShowLastPicture(w);
    OutputList& current = w.CurrentSourceList().Lines;
    for (const std::string& line : {std::string(" "), std::string(">>BEGIN ERROR DATA<<"), message,
                                    std::string(">>END ERROR DATA<<"), std::string(" ")})
        current.Add(line);
    // The reader's position is saved before the target is marked closed, so that the window can
    // show where reading stopped.
    ctx.ErrorFilePosition = ctx.Reader.Position1();
    w.ErrorFilePosition = ctx.ErrorFilePosition;
    ctx.TargetOpen = false;
    if (ctx.Report) {
        ctx.Report->Close();
        ctx.Report.reset();
    }
    w.Error.Caption = "Error #" + std::to_string(ctx.ErrorStatus);
    w.Error.Text = ErrorDialogText(message);
    // A 400 tone, then a 200 tone, each given 300.
    ctx.Tones.Beep(400, 300);
    ctx.Tones.Beep(200, 300);
    ctx.Observer.ShowError(w);
    PutWindowToRest(w);
    w.DisplayCompositeFilesVisible = true;
    EndPoolsWithBlankLine(w);
}

}  // namespace redere6
