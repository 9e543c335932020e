// For every P-code program of the corpus with its source, the event handlers of each rebuilt
// form-kind file against those of the original: names and parameter lists, the differences left
// each with its reason; each rebuilt handler of the form or an intrinsic control headed as the IDE
// heads it, and every rebuilt handler closed by the End of its keyword. The figures are printed
// on every run. Every corpus program's output, walked and described in full, is free of INVALID
// CODE FLOW.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/EventHandlers.h"
#include "tests/corpus/FormFile.h"

using namespace testcorpus;

namespace {

namespace fs = std::filesystem;

// Why the handlers of a whole object differ: the target keeps no names for its events.
constexpr std::string_view kWithEvents =
    "the target names no events of a WithEvents variable: its handlers come back numbered";
constexpr std::string_view kImplements =
    "the target keeps an implemented interface as it keeps a WithEvents variable, without the names of its "
    "members: they come back numbered";
constexpr std::string_view kExternal =
    "an external control's events are named by its library program, which does not run here: its handlers come "
    "back numbered";
constexpr std::string_view kProjectControl =
    "the program's own UserControl declares its events in its own source, not in the target: its handlers come "
    "back numbered";
constexpr std::string_view kNamedWithoutParameters =
    "the target keeps the names of a WithEvents variable's handlers and of an interface's members among the "
    "object's public procedures, but not their parameters";

// The differences of the corpus: whole objects by "<form object> <object>" with one of the reasons
// above; single handlers by "<form object> <handler>", and an object whose numbered stubs are not
// one per original handler by "<form object> <object> numbered stubs", each with its own cause.
constexpr CorpusException kExceptions[] = {
    {"badcodes-vb6/AllAbout/AllAbout.exe", "FAllAbout tabAbout", kExternal},
    {"badcodes-vb6/Browse/Browse.exe", "FBrowsePictures bar", kExternal},
    {"badcodes-vb6/Browse/Browse.exe", "FBrowsePictures IFileNotifier", kNamedWithoutParameters},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "FMeriwether bar", kExternal},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "FMeriwether lvwFiles", kExternal},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "FMeriwether lvwFiles numbered stubs",
     "the ListView has no ItemDblClick event: the source's lvwFiles_ItemDblClick is a procedure named like a "
     "handler, which lvwFiles_DblClick calls"},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "FMeriwether tvwFiles", kExternal},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "FMeriwether IUseFolder", kNamedWithoutParameters},
    {"badcodes-vb6/TFolder/TFolder.exe", "FShellFolder IUseFolder", kNamedWithoutParameters},
    {"badcodes-vb6/TFolder/TFolder.exe", "FShellFolder IUseFile", kNamedWithoutParameters},
    {"badcodes-vb6/TMessage/TMessage.exe", "FTestMessages sysmenu", kNamedWithoutParameters},
    {"badcodes-vb6/TSplit2/TSplit2.exe", "FTestSplitter bar", kExternal},
    {"mralex6204-vb6projects/ScreenLogo/ScreenLogo.exe", "frmSplash ProgressBar1", kExternal},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", "Form1 MSFlexGrid1", kExternal},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", "Form1 Toolbar1", kExternal},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", "Winsock cmSocket", kNamedWithoutParameters},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", "Form1 Winsock1", kProjectControl},
};

bool IsFormKind(const std::string& kind) {
    return kind == "Form" || kind == "UserControl" || kind == "PropertyPage" || kind == "UserDocument";
}

// The reason that holds for every handler of an object of that kind whose events the target does
// not name; empty for the others.
std::string_view NumberedReason(HandlerOwner owner) {
    switch (owner) {
        case HandlerOwner::WithEvents: return kWithEvents;
        case HandlerOwner::Implements: return kImplements;
        case HandlerOwner::ExternalControl: return kExternal;
        case HandlerOwner::ProjectControl: return kProjectControl;
        default: return {};
    }
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

struct Figures {
    int Original = 0;
    int Matched = 0;
    int ParametersDiffer = 0;
    int Missing = 0;
    int Extra = 0;

    void Add(const Figures& other) {
        Original += other.Original;
        Matched += other.Matched;
        ParametersDiffer += other.ParametersDiffer;
        Missing += other.Missing;
        Extra += other.Extra;
    }
};

std::ostream& operator<<(std::ostream& out, const Figures& figures) {
    return out << "handlers in the original " << figures.Original << ", matched " << figures.Matched
               << ", parameters differ " << figures.ParametersDiffer << ", missing " << figures.Missing << ", extra "
               << figures.Extra;
}

// A difference of one form-kind file: where it stands ("<form object> <object or handler>"), what
// it is, and the reason its kind of object explains it by, if any.
struct Difference {
    std::string Where;
    std::string Text;
    std::string_view KnownReason;
};

// The differences between a file's original and rebuilt handlers. The handlers of an object whose
// events the target does not name are explained by its kind only while it comes back with one
// numbered stub per original handler.
std::vector<Difference> DifferencesOf(const std::string& formObject, const std::vector<EventHandler>& original,
                                      const std::vector<EventHandler>& rebuilt, const HandlerComparison& comparison) {
    std::vector<Difference> differences;
    struct Counts {
        std::string Object;
        int Original = 0;
        int Numbered = 0;
    };
    std::map<std::string, Counts> numberedCounts;  // by the object's name in lower case
    const auto explained = [&](const EventHandler& handler) {
        const std::string_view reason = NumberedReason(handler.Owner);
        if (!reason.empty()) numberedCounts.try_emplace(redere6::AsciiLower(handler.Object), Counts{handler.Object});
        return reason;
    };
    const auto add = [&](const EventHandler& handler, const std::string& text, std::string_view reason) {
        differences.push_back({formObject + " " + (reason.empty() ? handler.Name() : handler.Object), text, reason});
    };
    for (const EventHandler& handler : comparison.Missing)
        add(handler, "missing " + handler.Header, explained(handler));
    for (const EventHandler& handler : comparison.Extra) add(handler, "extra " + handler.Header, explained(handler));
    for (const auto& [was, is] : comparison.ParametersDiffer) {
        const bool namedOnly =
            (was.Owner == HandlerOwner::WithEvents || was.Owner == HandlerOwner::Implements) && is.Parameters.empty();
        add(was, "parameters differ: " + was.Header + " -- " + is.Header, namedOnly ? kNamedWithoutParameters : "");
    }
    for (const EventHandler& handler : original)
        if (const auto counts = numberedCounts.find(redere6::AsciiLower(handler.Object));
            counts != numberedCounts.end())
            ++counts->second.Original;
    for (const EventHandler& handler : rebuilt)
        if (const auto counts = numberedCounts.find(redere6::AsciiLower(handler.Object));
            counts != numberedCounts.end() && !NumberedObject(handler.Name()).empty())
            ++counts->second.Numbered;
    for (const auto& [key, counts] : numberedCounts)
        if (counts.Original != counts.Numbered)
            differences.push_back({formObject + " " + counts.Object + " numbered stubs",
                                   counts.Object + ": " + std::to_string(counts.Original) +
                                       " handlers in the original, " + std::to_string(counts.Numbered) +
                                       " numbered stubs",
                                   ""});
    return differences;
}

TEST_F(CorpusTest, EveryEventHandlerOfTheOriginalsComesBack) {
    CorpusExceptions exceptions(kExceptions);
    Figures total;
    std::vector<std::string> notAsTheIde;
    std::map<std::string, std::vector<std::string>> byReason;  // "" for the unexplained
    for (const CorpusProgram& program : CorpusPrograms()) {
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 2, .CompositeOption = 4});
        if (!program.IsNegative()) {
            EXPECT_EQ(run.Status, 0) << run.Window.Error.Text;
        }
        for (const auto& [path, bytes] : run.Files)
            EXPECT_EQ(bytes.find("INVALID CODE FLOW"), std::string::npos) << path;
        if (program.Mode != "P-code" || !program.HasSource) continue;

        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        const std::string projectName = Unquoted(original.Keys.count("Name") ? original.Keys.at("Name") : "");
        std::vector<std::string> userControls;
        for (const OriginalObject& object : original.Objects)
            if (object.Kind == "UserControl") userControls.push_back(object.Name);

        Figures figures;
        for (const OriginalObject& object : original.Objects) {
            if (!IsFormKind(object.Kind)) continue;
            const auto rebuiltFile = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            if (rebuiltFile == run.Files.end()) {
                ADD_FAILURE() << "no rebuilt file for " << object.Name;
                continue;
            }
            const std::string sourceBytes = ReadFileBytes(object.SourcePath).value_or("");
            const FormFile source = ParseFormFile(sourceBytes);
            const FormFile rebuilt = ParseFormFile(rebuiltFile->second);
            const std::string formObject = FormObjectName(source, fs::path(object.SourcePath).extension().string());
            // The rebuilt file declares no variables: its WithEvents variables are the original's.
            const std::vector<HandlerObject> declared = DeclaredObjects(CodeOf(sourceBytes));
            const auto objectsOf = [&](const FormFile& form) {
                std::vector<HandlerObject> objects = TreeObjects(form.Root, projectName, userControls);
                objects.insert(objects.end(), declared.begin(), declared.end());
                return objects;
            };
            const auto sourceHandlers = EventHandlers(CodeOf(sourceBytes), formObject, objectsOf(source));
            const auto rebuiltHandlers = EventHandlers(CodeOf(rebuiltFile->second), formObject, objectsOf(rebuilt));
            const HandlerComparison comparison = CompareHandlers(sourceHandlers, rebuiltHandlers);
            for (const EventHandler& handler : rebuiltHandlers)
                if (!HasTheHeaderTheIdeWrites(handler) || !handler.IsClosedAsOpened())
                    notAsTheIde.push_back(object.Name + ": " + handler.Header + " ... " + handler.Closer);
            figures.Add({static_cast<int>(sourceHandlers.size()), static_cast<int>(comparison.Matched.size()),
                         static_cast<int>(comparison.ParametersDiffer.size()),
                         static_cast<int>(comparison.Missing.size()), static_cast<int>(comparison.Extra.size())});

            for (const Difference& difference :
                 DifferencesOf(object.Name, sourceHandlers, rebuiltHandlers, comparison)) {
                std::string_view reason = difference.KnownReason;
                if (!reason.empty() && !exceptions.Covers(program.LocalPath, difference.Where, reason)) reason = {};
                if (difference.KnownReason.empty())
                    reason = exceptions.ReasonFor(program.LocalPath, difference.Where).value_or("");
                byReason[std::string(reason)].push_back(program.LocalPath + " " + object.Name + ": " + difference.Text);
            }
        }
        std::cout << program.LocalPath << ": " << figures << "\n";
        total.Add(figures);
    }

    std::cout << "in total: " << total << "\n";
    for (const auto& [reason, texts] : byReason) {
        std::cout << (reason.empty() ? "unexplained" : reason) << " (" << texts.size() << "):\n";
        for (const std::string& text : texts) std::cout << "  " << text << "\n";
    }
    for (const std::string& header : notAsTheIde) ADD_FAILURE() << "not as the IDE writes it: " << header;
    EXPECT_GT(total.Original, 0);
    EXPECT_TRUE(byReason[""].empty()) << byReason[""].size() << " unexplained differences, listed above";
    exceptions.ExpectEveryEntryUsed();
}

}  // namespace
