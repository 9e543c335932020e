#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "shell/model/OutputList.h"
#include "shell/model/RunOptions.h"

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
    OutputList Lines;
};

// Progress labels and bars of the main window.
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
};

// What a modal dialog of a run shows.
struct DialogText {
    std::string Caption;
    std::string Text;
};

// The main window without its toolkit: the output store of a run and the state of its controls.
// Both front ends read it; the Qt window mirrors it.
struct WindowModel {
    std::string Caption = "Koru VB6";
    ProjectDataPanel Panel;

    SortedOutputList ObjectPool;
    SortedOutputList ExternalsPool;
    OutputList ObjectDetails;
    OutputList ImageNames;
    std::string ObjectDetailsCaption = "ObjectDetails";

    // Source lists of the rebuilt project: element 0 the project file.
    std::vector<SourceList> CompositeFiles = std::vector<SourceList>(1);
    OutputList CompositeFileList;
    int CompositeIndex = 0;

    ProgressState Progress;

    bool ExtractEnabled = false;
    bool AbortEnabled = false;
    bool MenusEnabled = true;  // File, Options, Help, Scale
    bool DisplayCompositeFilesVisible = false;
    bool GraphicImageEnabled = true;
    bool Hourglass = false;
    bool ObjectDetailsVisible = true;
    bool GraphicViewVisible = false;

    // Image Pool
    std::string FormNameBox = "(NONE)", OwnerNameBox = "(NONE)", ImagePropertyBox = "(NONE)";
    int ImagePoolMaximum = 0;
    int ImagePoolValue = 0;
    bool ImagePoolVisible = false;

    RunOptions Options;
    int HiddenModeFlag = 0;
    // The code page the window decodes target text with: the last run's.
    int CodePage = kDefaultCodePage;

    // The last Done and Error dialogs of a run.
    DialogText Done;
    DialogText Error;
    // The target's 1-based read position when the last error was reported (the Error dialog's hot spot).
    std::uint64_t ErrorFilePosition = 0;

    SourceList& CurrentSourceList() { return CompositeFiles[static_cast<std::size_t>(CompositeIndex)]; }
};

WindowModel NewWindowModel();

}  // namespace redere6
