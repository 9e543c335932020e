/*
 * Builds the text the command line prints once a run ends, each piece from the run's summary.
 * Every function returns whole lines ending in a newline, or an empty string when its case did not
 * happen, so main can print each one without checking first. Names and paths from the target go
 * through TerminalSafe, and messages of several lines go through TerminalLines.
 */
#include "cli/RunEndLines.h"

#include "cli/TerminalText.h"
#include "target/model/RunError.h"

namespace redere6 {

namespace {

// A pointer to one ObjectCounts member, with the nouns for one and for many of that kind, so that
// one loop can read every count.
struct KindWords {
    std::size_t ObjectCounts::*Count;
    const char* One;
    const char* Many;
};

// In the order the line names them.
constexpr KindWords kKinds[] = {
    {&ObjectCounts::Forms, "form", "forms"},
    {&ObjectCounts::UserControls, "user control", "user controls"},
    {&ObjectCounts::PropertyPages, "property page", "property pages"},
    {&ObjectCounts::UserDocuments, "user document", "user documents"},
    {&ObjectCounts::Designers, "designer", "designers"},
    {&ObjectCounts::Modules, "module", "modules"},
    {&ObjectCounts::Classes, "class", "classes"},
};

// For example, 1 gives "1 form" and 3 gives "3 forms".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DoneLine(const RunSummary& summary, const std::string& outputFolder) {
    std::string objects;
    for (const KindWords& kind : kKinds) {
        const std::size_t count = summary.Objects.*kind.Count;
        // Kinds with a count of zero are left out. When every count is zero, the line says "no
        // objects" instead.
        if (count == 0) continue;
        if (!objects.empty()) objects += ", ";
        objects += Counted(count, kind.One, kind.Many);
    }
    if (objects.empty()) objects = "no objects";
    // The files-written text is made safe before printing because it names the output folder.
    return "Done: " + objects + "; " + TerminalSafe(FilesWrittenText(summary, outputFolder)) +
           (summary.OutputCut.empty() ? "" : "; the output was cut short") + "\n";
}

std::string OutputCutLine(const RunSummary& summary) {
    // Empty unless the output budget recorded a cut.
    if (summary.OutputCut.empty()) return {};
    return "redere6-cli: " + OutputCutText(summary) + "\n";
}

std::string ErrorLines(const RunSummary& summary) {
    // TerminalLines keeps the message's CR LF breaks as "\n", so each line of the message stays on
    // its own line.
    return TerminalLines("Error #" + std::to_string(summary.Status) + " " + summary.ErrorMessage) + "\n";
}

std::string OpenFailureLines(const std::string& target, const OpenResult& opened) {
    return "redere6-cli: cannot open " + TerminalSafe(target) + ": " + opened.Reason + "\n" + opened.Caption() + " " +
           TerminalLines(opened.Message()) + "\n";
}

std::string FileFailureLines(const RunSummary& summary, AppFolderSource source) {
    const std::string failure = FileFailureText(summary);
    if (failure.empty()) return {};
    std::string lines = "redere6-cli: " + TerminalSafe(failure) + "\n";
    // A hint is printed only when FolderHintText gives one, and it gets its own prefixed line.
    if (const std::string hint = FolderHintText(summary, source); !hint.empty())
        lines += "redere6-cli: " + TerminalSafe(hint) + "\n";
    return lines;
}

std::string StoppedRunLine(const RunSummary& summary) {
    // Only a run that ended with the User Abort number gets this line.
    if (summary.Status != ErrorNumber(RunError::UserAbort)) return {};
    return "redere6-cli: " + StoppedRunText(summary) + "\n";
}

std::string LateStopLine(const RunSummary& summary) {
    // A status of 0 means Done had published the output; any other status means the run had
    // already ended with its error.
    return std::string("redere6-cli: the stop came too late: ") +
           (summary.Status == 0 ? "the output was already published\n" : "the run had already ended\n");
}

}  // namespace redere6
