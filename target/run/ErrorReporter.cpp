/*
 * Ends a failed run. It builds the message from the status and the PE's circumstances, appends the
 * error block to the current source list, and closes the report and the script. ReportIfFailed is
 * the check after each step.
 */
#include "target/run/ErrorReporter.h"

#include "idc/ScriptWriter.h"
#include "target/model/ErrorMessages.h"
#include "target/read/PeReader.h"

namespace redere6 {

std::string ErrorDialogText(const std::string& message) {
    return message + "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.";
}

void ReportError(RunContext& ctx) {
    const std::uint64_t length = ctx.Target.Length();
    // The headers' length goes into the message beside the file's real length; AtLeast marks it as
    // a lower bound only.
    const StatedLength stated = LengthTheHeadersSay(ctx.Model, length);
    ctx.ErrorText =
        ErrorMessage(ctx.ErrorStatus, ErrorCircumstances{.RuntimeDllName = ctx.Model.Pe.Signatures.RuntimeDllName,
                                                         .PackedByUpx = PackedByUpx(ctx.Model.Pe),
                                                         .SixtyFourBit = SixtyFourBit(ctx.Model.Pe),
                                                         .EntryLeftUnread = !EntryStubReadFor(ctx.Paths.TargetPath),
                                                         .FileLength = length,
                                                         .HeadersLength = stated.Bytes,
                                                         .HeadersLengthAtLeast = stated.AtLeast});
    ctx.Budget.EndContent();
    // The list is stopped first, and the error block's five lines are added after it.
    ctx.Out.CurrentSourceList().Stop();
    OutputList& current = ctx.Out.CurrentSourceList().Lines;
    for (const std::string& line : {std::string(" "), std::string(">>BEGIN ERROR DATA<<"), ctx.ErrorText,
                                    std::string(">>END ERROR DATA<<"), std::string(" ")})
        current.Add(line);
    // The end of the last read, 1-based, is kept for the front end's dialog.
    ctx.ErrorFilePosition = ctx.Target.LastReadEnd().Position1();
    ctx.TargetOpen = false;
    if (ctx.Report) {
        ctx.Report->Close();
        ctx.Report.reset();
    }
    // The script ends its main function, so that what it holds still runs.
    if (ctx.Script) {
        ScriptWriter(ctx).WriteClosingBrace();
        ctx.Script->Close();
        ctx.Script.reset();
    }
}

bool ReportIfFailed(RunContext& ctx) {
    // A status of 0 means no failure: nothing is written and the run goes on.
    if (ctx.ErrorStatus == 0) return false;
    ReportError(ctx);
    return true;
}

}  // namespace redere6
