// For every P-code program of the corpus with its source, the kind of each rebuilt procedure
// (Sub, Function, Property Get, Property Let or Set) against that of its original: the same with
// the default options as with every P-code line shown, no name written twice in one file but by
// property procedures of different kinds, and procedure by procedure, the value-returning ones
// found and no other written as one. A rebuilt procedure is paired with its original by its name
// where it has one (event handlers, public methods, class events), else by its place among the
// object's procedures, which the target keeps in source order. The figures are printed per
// program and in total on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/AsciiCase.h"
#include "target/run/RunExtraction.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/corpus/EventHandlers.h"
#include "tests/corpus/FormFile.h"
#include "tests/corpus/SourceCode.h"

using namespace testcorpus;
namespace fs = std::filesystem;

namespace {

enum Kind : std::size_t { kSub, kFunction, kPropertyGet, kPropertyLet, kKinds };

Kind KindOf(const std::string& text) {
    const std::string lower = redere6::AsciiLower(text);
    if (lower == "function") return kFunction;
    if (lower.starts_with("property")) return lower.ends_with("get") ? kPropertyGet : kPropertyLet;
    return kSub;
}

bool ReturnsValue(Kind kind) { return kind == kFunction || kind == kPropertyGet; }

struct Procedure {
    Kind kind = kSub;
    std::string name;
    bool operator==(const Procedure&) const = default;
};

// The procedure headers of a rebuilt file, in file order.
std::vector<Procedure> RebuiltProcedures(const std::string& file) {
    static const std::regex head(
        R"(^ ?(?:Public |Private |Friend )?(?:Static )?(Sub|Function|Property Get|Property Let|Property Set|Proc) ([^( ]+).*$)");
    std::vector<Procedure> procedures;
    for (const std::string& line : TextLines(file)) {
        std::smatch match;
        if (std::regex_match(line, match, head)) procedures.push_back({KindOf(match[1]), match[2]});
    }
    return procedures;
}

// The procedures an original file compiles to, in file order: those its #If blocks leave out by
// the project's constants are not in the target.
std::vector<Procedure> CompiledProcedures(const std::string& bytes, const ConditionalConstants& constants) {
    static const std::regex head(
        R"(^(?:(?:Public|Private|Friend|Global)\s+)?(?:Static\s+)?(Sub|Function|Property\s+(?:Get|Let|Set))\s+([^\s(]+).*$)",
        std::regex::icase);
    std::vector<Procedure> procedures;
    for (const CodeStatement& statement : ReadCode(bytes, constants)) {
        std::smatch match;
        if (statement.Active && std::regex_match(statement.Code, match, head))
            procedures.push_back({KindOf(match[1]), match[2]});
    }
    return procedures;
}

// The names written more than once in one file; property procedures of different kinds may share one.
std::vector<std::string> NamesWrittenTwice(const std::vector<Procedure>& procedures) {
    std::map<std::string, std::set<Kind>> kindsByName;
    std::vector<std::string> twice;
    for (const Procedure& procedure : procedures) {
        const std::string name = redere6::AsciiLower(procedure.name);
        const bool property = procedure.kind == kPropertyGet || procedure.kind == kPropertyLet;
        std::set<Kind>& kinds = kindsByName[name];
        const bool clash =
            property ? kinds.count(procedure.kind) != 0 || kinds.count(kSub) != 0 || kinds.count(kFunction) != 0
                     : !kinds.empty();
        if (clash) twice.push_back(procedure.name);
        kinds.insert(procedure.kind);
    }
    return twice;
}

// An original procedure and the rebuilt one it came back as.
struct Pair {
    Procedure original;
    Procedure rebuilt;
};

// Pairs the procedures of one object: by name first (case-blind, the k-th of a name with the k-th),
// then the rest, which the rebuilt file names by their code's address, one by one in order. Event
// handlers the rebuilt file names otherwise (numbered) are no method of either list.
std::vector<Pair> PairProcedures(std::vector<Procedure> original, std::vector<Procedure> rebuilt,
                                 const std::set<std::string>& handlers, std::string& failure) {
    std::vector<Pair> pairs;
    std::vector<bool> originalTaken(original.size()), rebuiltTaken(rebuilt.size());
    for (std::size_t r = 0; r < rebuilt.size(); ++r) {
        if (rebuilt[r].name.starts_with("Proc_h")) continue;
        const std::string name = redere6::AsciiLower(rebuilt[r].name);
        for (std::size_t o = 0; o < original.size(); ++o) {
            if (originalTaken[o] || redere6::AsciiLower(original[o].name) != name) continue;
            originalTaken[o] = rebuiltTaken[r] = true;
            pairs.push_back({original[o], rebuilt[r]});
            break;
        }
    }
    std::vector<Procedure> originalLeft, rebuiltLeft;
    for (std::size_t o = 0; o < original.size(); ++o)
        if (!originalTaken[o] && !handlers.count(redere6::AsciiLower(original[o].name)))
            originalLeft.push_back(original[o]);
    for (std::size_t r = 0; r < rebuilt.size(); ++r)
        if (!rebuiltTaken[r] && rebuilt[r].name.starts_with("Proc_h")) rebuiltLeft.push_back(rebuilt[r]);
    // A rebuilt procedure named by address with no unnamed original at all is an event handler the
    // rebuild did not name as one (Meriwether's form): nothing is paired by place there.
    if (!originalLeft.empty() && originalLeft.size() != rebuiltLeft.size()) {
        failure = std::to_string(originalLeft.size()) + " unnamed originals against " +
                  std::to_string(rebuiltLeft.size()) + " rebuilt procedures named by address:";
        for (const Procedure& procedure : originalLeft) failure += " " + procedure.name;
    }
    for (std::size_t k = 0; k < std::min(originalLeft.size(), rebuiltLeft.size()); ++k)
        pairs.push_back({originalLeft[k], rebuiltLeft[k]});
    return pairs;
}

struct Figures {
    int functions = 0, functionsFound = 0;
    int gets = 0, getsFound = 0, getsAsPropertyGet = 0;
    int others = 0, othersAsFunction = 0;  // Subs, Lets and Sets
    std::vector<std::string> missed;       // the value-returning originals that came back otherwise

    void Add(const Pair& pair, const std::string& object) {
        const bool returns = ReturnsValue(pair.rebuilt.kind);
        switch (pair.original.kind) {
            case kFunction:
                ++functions;
                functionsFound += returns;
                break;
            case kPropertyGet:
                ++gets;
                getsFound += returns;
                getsAsPropertyGet += pair.rebuilt.kind == kPropertyGet;
                break;
            default:
                ++others;
                othersAsFunction += returns;
                if (returns) missed.push_back("written as a Function: " + object + "." + pair.original.name);
                return;
        }
        if (!returns) missed.push_back("came back as a Sub: " + object + "." + pair.original.name);
    }
    void Add(const Figures& other) {
        functions += other.functions;
        functionsFound += other.functionsFound;
        gets += other.gets;
        getsFound += other.getsFound;
        getsAsPropertyGet += other.getsAsPropertyGet;
        others += other.others;
        othersAsFunction += other.othersAsFunction;
    }
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "Functions found " << f.functionsFound << " of " << f.functions << "; Property Gets found "
               << f.getsFound << " of " << f.gets << " (" << f.getsAsPropertyGet << " written Property Get); "
               << "Subs, Lets and Sets written as Functions " << f.othersAsFunction << " of " << f.others;
}

// The names of a form-kind file's event handlers, in lower case.
std::set<std::string> HandlerNames(const std::string& bytes, const OriginalObject& object,
                                   const std::string& projectName, const std::vector<std::string>& userControls) {
    const FormFile form = ParseFormFile(bytes);
    std::vector<HandlerObject> objects = TreeObjects(form.Root, projectName, userControls);
    const std::vector<HandlerObject> declared = DeclaredObjects(CodeOf(bytes));
    objects.insert(objects.end(), declared.begin(), declared.end());
    std::set<std::string> names;
    const std::string formObject = FormObjectName(form, fs::path(object.SourcePath).extension().string());
    for (const EventHandler& handler : EventHandlers(CodeOf(bytes), formObject, objects))
        names.insert(redere6::AsciiLower(handler.Name()));
    return names;
}

bool IsFormKind(const std::string& kind) {
    return kind == "Form" || kind == "UserControl" || kind == "PropertyPage" || kind == "UserDocument";
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

// The constants a program was compiled with where its project file holds none. TSplit2's lost the
// line every other program of its book carries: its target holds the four procedures of the
// `#If iVBVer > 5` block of MUtility.
std::string ConstantsWithoutProjectLine(const std::string& localPath) {
    return localPath.find("/TSplit2/") != std::string::npos ? "iVBVer = 6 : afDebug = 5" : "";
}

TEST_F(CorpusTest, ProcedureKindsFollowTheOriginalsWhateverTheDisplayOptions) {
    Figures total;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto plain = testrun::ExtractFile(program.ExePath);
        const auto shown = testrun::ExtractFile(program.ExePath, {.CompositeOption = 4});
        ASSERT_EQ(plain.Status, 0) << plain.Window.Error.Text;
        ASSERT_EQ(shown.Status, 0) << shown.Window.Error.Text;

        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        const auto condComp = original.Keys.find("CondComp");
        const ConditionalConstants constants = condComp != original.Keys.end()
                                                   ? ParseCondComp(condComp->second)
                                                   : ParseCondComp(ConstantsWithoutProjectLine(program.LocalPath));
        const std::string projectName = Unquoted(original.Keys.count("Name") ? original.Keys.at("Name") : "");
        std::vector<std::string> userControls;
        for (const OriginalObject& object : original.Objects)
            if (object.Kind == "UserControl") userControls.push_back(object.Name);

        Figures figures;
        for (const OriginalObject& object : original.Objects) {
            SCOPED_TRACE(object.Name);
            const std::string file = object.Name + RebuiltExtension(object.Kind);
            ASSERT_TRUE(plain.Files.count(file) && shown.Files.count(file)) << file;
            const auto rebuilt = RebuiltProcedures(plain.Files.at(file));
            EXPECT_EQ(rebuilt, RebuiltProcedures(shown.Files.at(file))) << "the P-code lines changed a procedure";
            EXPECT_EQ(NamesWrittenTwice(rebuilt), std::vector<std::string>{}) << file;

            const std::string bytes = ReadFileBytes(object.SourcePath).value_or("");
            const std::set<std::string> handlers = IsFormKind(object.Kind)
                                                       ? HandlerNames(bytes, object, projectName, userControls)
                                                       : std::set<std::string>{};
            std::string failure;
            const std::vector<Pair> pairs =
                PairProcedures(CompiledProcedures(bytes, constants), rebuilt, handlers, failure);
            EXPECT_EQ(failure, "") << file;
            for (const Pair& pair : pairs) figures.Add(pair, object.Name);
            // An exit or signal that returns a value is never met in more procedures than the original's.
            const auto returning = [](const std::vector<Procedure>& procedures) {
                return std::count_if(procedures.begin(), procedures.end(),
                                     [](const Procedure& p) { return ReturnsValue(p.kind); });
            };
            EXPECT_LE(returning(rebuilt), returning(CompiledProcedures(bytes, constants))) << file;
        }
        std::cout << program.LocalPath << ": " << figures << "\n";
        for (const std::string& line : figures.missed) std::cout << "    " << line << "\n";
        total.Add(figures);
    }
    std::cout << "in total: " << total << "\n";
    // What stays a Sub on purpose: a module Long function whose return slot is read back or passed by
    // reference and that no caller calls for its value has the bytes of a Sub whose first local is a Long.
    EXPECT_GE(total.functionsFound, 330);
    EXPECT_EQ(total.getsFound, total.gets);
    EXPECT_EQ(total.othersAsFunction, 0);
}

}  // namespace
