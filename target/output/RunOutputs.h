#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "target/output/OutputList.h"

namespace redere6 {

// The Project Data panel's text boxes.
struct ProjectDataPanel {
    std::string FileName = "(NONE)";
    std::string Comments, CompanyName, FileDescription, CopyRight, TradeMark, ProdName, FileVersion;
    std::string ProdVersion, IntName, OrgName, DiscName, AppTitle, HelpFile, ProjName, ProjDesc, SUM;
    std::string CodeType, AppType;
};

// One file of the rebuilt project: its lines and its file name.
struct SourceList {
    std::string Tag;
    std::string VbName;  // of the object whose source file the list is
    OutputList Lines;
    // Whether its file holds the comment that says the output budget cut it short.
    bool CutSaid = false;

    // A block or procedure the list opened and has not closed yet: its closing line, and the final
    // text of its heading (at index HeadingAt) when the heading still waits for it.
    struct OpenBlock {
        std::string End;
        std::size_t HeadingAt = 0;
        std::string Heading;
    };
    // What a run that a numbered error stops closes in the list's file, innermost last.
    std::vector<OpenBlock> Open;
    // The lines the list began with (its header); none once a part of it was written out.
    std::size_t HeaderLines = 0;
    // Where the run's error stopped the list (its error block begins there, when it went to this
    // list): the window shows what follows, the file ends before it.
    std::optional<std::size_t> StoppedAt;

    // Marks where the run's error stopped the list, once; the blocks it leaves open are kept.
    void Stop() {
        if (!StoppedAt) StoppedAt = Lines.Count();
    }
    // A block or procedure opened, and closed: what a stopped list held open stays so.
    void Opened(OpenBlock block) {
        if (!StoppedAt) Open.push_back(std::move(block));
    }
    void Closed() {
        if (!StoppedAt && !Open.empty()) Open.pop_back();
    }
};

// A library program the run waits for, once it has not answered within a second: both front ends
// show it while the wait lasts.
struct LibraryWait {
    std::string Program;  // as the Library folder lists it
    std::string Control;  // the control's name, with its index in a control array: "tabMain(2)"
    int Seconds = 0;      // waited so far, whole seconds
    int Deadline = 0;     // the whole seconds the program is given to answer
    // Counts the waits shown in the run, so that a front end tells a new wait from the one before.
    int Number = 0;

    bool Shown() const { return !Program.empty(); }
};

// The one wording of a wait in both front ends: "Waiting for TabDlg.SSTab.qvk (tabMain): 12 of 60 s".
std::string LibraryWaitText(const LibraryWait& wait);

// Progress labels and bars of a run.
struct ProgressState {
    std::string PassCaption = "Pass #1 - Forms and Controls";
    bool PassVisible = false;
    std::string ControlPct = "(000/000)";
    bool ControlPctVisible = false;
    std::string ProcPct = "(000/000)";
    bool ProcPctVisible = false;
    bool ProcedureProgressTextVisible = false;
    bool ProgressVisible = false;           // picProgress
    double ProgressFraction = 0;            // lblProgress width / picProgress width
    bool ProcedureProgressVisible = false;  // picProcedureProg
    double ProcedureProgressFraction = 0;
    LibraryWait Waiting;  // shown while Waiting.Shown()
};

// What a run shows as it goes: the lists, the panel texts, its progress. The run writes here and
// nowhere else in the window; the window model holds these and mirrors them.
struct RunOutputs {
    ProjectDataPanel Panel;

    SortedOutputList ObjectPool;
    SortedOutputList ExternalsPool;
    OutputList ObjectDetails;
    // The Image Pool: the file names of the run's pictures in the order exported, the three names
    // of the picture shown last and the scroll bar's maximum.
    OutputList ImageNames;
    std::string FormNameBox = "(NONE)", OwnerNameBox = "(NONE)", ImagePropertyBox = "(NONE)";
    int ImagePoolMaximum = 0;
    std::string ObjectDetailsCaption = "ObjectDetails";

    // Source lists of the rebuilt project: element 0 the project file.
    std::vector<SourceList> CompositeFiles = std::vector<SourceList>(1);
    OutputList CompositeFileList;
    int CompositeIndex = 0;

    ProgressState Progress;
    // What the run tells the user beside its lists (a Library folder or program refused).
    std::vector<std::string> Notices;
    // Those of Notices that the Library folder and its programs told (a program not started, not
    // answering or refused, the folder refused, with their remedies), in the order told: the
    // dialogs open on them.
    std::vector<std::string> LibraryNotices;
    // The files of the output folder kept aside (edited since a run wrote them, or written by no
    // run of the tool), each a sentence that says the name it is kept under: as the claim foresaw
    // them for the report, then as the publishing moved them for the notices.
    std::vector<std::string> KeptEdits;

    // The code page target texts are decoded with: the last run's.
    int CodePage = kDefaultCodePage;

    SourceList& CurrentSourceList() { return CompositeFiles[static_cast<std::size_t>(CompositeIndex)]; }

    // Has the run's budget count the lines the run adds and keeps (null: none counted), and take
    // its notice into Object Details.
    void Meter(OutputBudget* budget);
};

// The application-type names, by project type (entry 8 is empty).
const std::array<std::string, 14>& AppTypeNames();

// The blank line that ends Object Details and the two pools after a run.
void EndPoolsWithBlankLine(RunOutputs& outputs);

}  // namespace redere6
