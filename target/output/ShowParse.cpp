/*
 * Carries the parsed project model into what the window and the rebuilt project show. Names go
 * into the Externals and Object pools, texts into the panel, and notices into Object Details and
 * Notices. The project file's lines go into CompositeFiles[0]. ShowProjectTexts begins that file
 * through BeginProjectFile and then appends its key lines. ShowStartupLine inserts a Startup line,
 * which ShowStartupForm later rewrites; ShowStartupForm changes nothing if no such line exists
 * yet.
 */
#include "target/output/ShowParse.h"

#include <algorithm>
#include <utility>

#include "platform/LineTexts.h"
#include "platform/store/FileStore.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/PropertyValueTexts.h"
#include "sourcefiles/VbNames.h"
#include "target/output/Report.h"

namespace redere6 {

void ShowImportedLibraries(RunOutputs& out, const PeModel& pe) {
    for (const std::string& library : pe.ImportedLibraries) out.ExternalsPool.Add(library);
}

// With zero or one export nothing is added, since the loop starts past index 0.
void ShowExportedNames(RunOutputs& out, const PeModel& pe) {
    const auto& exports = pe.Exports.Exports;
    // Entry 0 is the copy of DllCanUnloadNow.
    for (std::size_t i = 1; i < exports.size(); ++i) out.ExternalsPool.Add(std::string(exports[i].Name));
}

void ShowCodePage(RunOutputs& out, const ProjectModel& model) { out.CodePage = model.CodePage; }

void ShowCodePageIgnored(OutputContext& ctx, const std::string& ignored) {
    if (!ignored.empty()) AddObjectDetails(ctx, {ignored});
}

void ShowCodePageNotGuessed(OutputContext& ctx, const ProjectModel& model) {
    // An empty reason means nothing is said at all.
    const std::string reason = CodePageNotGuessedText(model);
    if (reason.empty()) return;
    // With code page 1252 and reason R the text reads "Code page 1252 used without a guess from
    // the target's texts (R); --codepage N ...".
    std::string notice = "Code page " + std::to_string(model.CodePage) +
                         " used without a guess from the target's texts (" + reason +
                         "); --codepage N or REDERE6_CODEPAGE=N chooses another";
    // Object Details gets the text through OneLine; the notices get it as built.
    AddObjectDetails(ctx, {OneLine(notice)});
    // Moved only after AddObjectDetails has used it, since the move leaves notice empty.
    ctx.Out.Notices.push_back(std::move(notice));
}

void ShowProjectFileName(OutputContext& ctx) {
    RunOutputs& w = ctx.Out;
    // Base name "App" gives "App.vbp", which is also listed in CompositeFileList.
    w.CompositeFiles[0].Tag = ctx.Paths.TargetBaseName + ".vbp";
    w.CompositeFileList.Add(w.CompositeFiles[0].Tag);
}

void ShowProjectTexts(OutputContext& ctx, const ProjectModel& model) {
    const ProjectStrings& s = model.Strings;
    ProjectDataPanel& panel = ctx.Out.Panel;
    panel.Comments = s.Comments;
    panel.CompanyName = s.CompanyName;
    panel.FileDescription = s.FileDescription;
    panel.CopyRight = s.LegalCopyright;
    panel.TradeMark = s.LegalTrademarks;
    panel.ProdName = s.ProductName;
    panel.FileVersion = s.FileVersion;
    panel.ProdVersion = s.ProductVersion;
    panel.IntName = s.InternalName;
    panel.OrgName = s.OriginalFilename;
    panel.DiscName = ctx.Paths.TargetFileTitle;
    panel.AppTitle = s.AppTitle;
    panel.HelpFile = s.HelpFile;
    panel.ProjName = s.ProjectName;
    panel.ProjDesc = s.ProjectDescription;
    const auto& names = AppTypeNames();
    // ProjectType indexes AppTypeNames, and a type past the last name gives an empty name. The
    // library name always follows ";": type 1 and "Lib" give "Standard EXE;Lib".
    panel.AppType =
        (model.ProjectType < names.size() ? names[model.ProjectType] : std::string()) + ";" + model.TargetLibraryName;
    // Begun before the key lines are added, so they follow whatever BeginProjectFile writes.
    basKoruCompositeFiles::BeginProjectFile(ctx, model.ProjectType);
    OutputList& project = ctx.Out.CompositeFiles[0].Lines;
    // Pointers into the panel, so each key line takes the value stored just above; DiscName, SUM,
    // CodeType and AppType get no line here.
    const std::pair<const char*, const std::string*> keys[] = {
        {"HelpFile=", &panel.HelpFile},
        {"Title=", &panel.AppTitle},
        {"ExeName32=", &panel.OrgName},
        {"Name=", &panel.ProjName},
        {"Description=", &panel.ProjDesc},
        {"VersionComments=", &panel.Comments},
        {"VersionCompanyName=", &panel.CompanyName},
        {"VersionFileDescription=", &panel.FileDescription},
        {"VersionLegalCopyright=", &panel.CopyRight},
        {"VersionLegalTrademarks=", &panel.TradeMark},
        {"VersionProductName=", &panel.ProdName},
    };
    // Each value passes through ProjectLineText and then QuotedText before its key is put in
    // front.
    for (const auto& [key, value] : keys) project.Add(std::string(key) + QuotedText(ProjectLineText(*value)));
}

void ShowCodeType(RunOutputs& out, const ProjectModel& model) {
    // An unknown code kind leaves both the project file and the panel unchanged.
    if (model.Map.Code == CodeKind::Unknown) return;
    // The compilation type follows the native code address, not Map.Code: a non-zero address
    // writes 0, a zero address -1.
    out.CompositeFiles[0].Lines.Add(model.Map.NativeCodeAddress != 0 ? "CompilationType=0" : "CompilationType=-1");
    out.Panel.CodeType = model.Map.Code == CodeKind::PseudoCode ? "Pseudo Code" : "Native Code";
}

void ShowStartupLine(RunOutputs& out, const ProjectModel& model) {
    const TargetMap& map = model.Map;
    if (!map.StartupName) return;
    // Only StartupKind 1 keeps the name as read; any other kind goes through VbIdentifier with the
    // run's code page. The line is inserted at position 1, right after the first line.
    const bool form = map.StartupKind != 1;
    out.CompositeFiles[0].Lines.Insert(
        1, "Startup=\"" + (form ? VbIdentifier(*map.StartupName, model.CodePage) : *map.StartupName) + "\"");
}

void ShowStartupForm(RunOutputs& out, std::string_view vbName) {
    OutputList& project = out.CompositeFiles[0].Lines;
    const std::vector<std::string>& lines = project.Lines();
    const auto startup = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.starts_with("Startup=\""); });
    // Only the first line beginning with Startup=" is replaced.
    if (startup != lines.end())
        project.Set(static_cast<std::size_t>(startup - lines.begin()), "Startup=\"" + std::string(vbName) + "\"");
}

void ShowStartupModule(RunOutputs& out, const ProjectModel& model) { out.Panel.SUM = model.Map.StartupModuleText; }

void ShowDeclaredRoutine(RunOutputs& out, const std::string& text) {
    out.ExternalsPool.Add("Declare " + text);
    out.ExternalsPool.SelectLast();
}

void ShowObjectNamed(RunOutputs& out, const ObjectRecord& object) {
    out.ObjectPool.Add(object.Name);
    out.ObjectPool.SelectLast();
}

void ShowObjectCaption(RunOutputs& out, const ObjectRecord& object) {
    out.ObjectDetailsCaption = "ObjectDetails(" + object.Name + ")";
}

void ShowObjectTableEnd(RunOutputs& out, std::uint16_t count) {
    // Undoes the caption ShowObjectCaption set; count 12 gives "--Item count: 12--" as the last,
    // selected line.
    out.ObjectDetailsCaption = "ObjectDetails";
    out.ObjectPool.AddUnsorted("--End of module list--");
    out.ObjectPool.AddUnsorted("--Item count: " + std::to_string(count) + "--");
    out.ObjectPool.SelectLast();
}

// Only the six source kinds and three designer kinds give a line; any other type returns empty.
// Classes and modules write the VB name, then "; " and the file name.
std::string ProjectObjectLine(SafeFileNames& files, std::uint32_t type, const std::string& name, int codePage) {
    const auto file = [&](std::string_view extension) {
        return files.ForProjectLine(name, extension, codePage).FileName;
    };
    const auto named = [&](std::string_view extension) {
        const ObjectName object = files.ForProjectLine(name, extension, codePage);
        return object.VbName + "; " + object.FileName;
    };
    switch (type) {
        case ObjectType::Form: return "Form=" + file(".frm");
        case ObjectType::PropertyPage: return "PropertyPage=" + file(".pag");
        case ObjectType::UserControl: return "UserControl=" + file(".ctl");
        case ObjectType::UserDocument: return "UserDocument=" + file(".dob");
        case ObjectType::ClassModule: return "Class=" + named(".cls");
        case ObjectType::StandardModule: return "Module=" + named(".bas");
        // The IDE names every designer by one key; the .Dsr file says which designer it is.
        case ObjectType::DataReport:
        case ObjectType::DataEnvironment:
        case ObjectType::DHTMLPage: return "Designer=" + file(".Dsr");
        default: return {};
    }
}

}  // namespace redere6
