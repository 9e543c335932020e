// For every P-code program of the corpus, run with Object Details option 3 and Composite option 4,
// the descriptions of its P-code are compared with its original source: the string literals, the
// Declare routines it calls and the members of controls it calls come back in the datums of the
// rebuilt files, and its On Error statements and its branching statements in error-handler and
// branch datums; every label a branch names is an instruction of its own procedure; no description
// fails, and every instruction is described past line 1 unless its row is unused or has no text of
// its own. The calls into module procedures, the late-bound calls, the loops and the Open
// statements are counted against the source; every call through an import entry names its routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string_view>

#include "target/run/RunExtraction.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/DescribedCode.h"
#include "tests/corpus/FormFile.h"
#include "tests/corpus/ImportEntries.h"
#include "tests/corpus/InstructionCensus.h"
#include "tests/corpus/SourceCode.h"

using namespace redere6;
using namespace testcorpus;

namespace {

// The least each program must reach: its string literals found in datums, its called Declare
// routines found as call targets, its object-call datums that name a known class and member, and
// its source lines calling a control's member whose call a datum names, its error-handler datums
// its branch datums, its late-bound calls naming a member its source names, its Open
// instructions in the mode of one of its Open statements and its calls vectored through an address
// that name their routine.
struct Floor {
    std::string_view Program;
    int Strings;
    int DeclareCalls;
    int KnownMemberDatums;
    int ControlCallsNamed;
    int ErrorHandlerDatums;
    int BranchDatums;
    int LateBoundInSource;
    int OpensMatched;
    int VectoredCallsNamed;
};

constexpr Floor kFloors[] = {
    {"badcodes-vb6/AddressOMatic/AddressOMatic.exe", 7, 0, 12, 5, 0, 41, 0, 0, 17},
    {"badcodes-vb6/AllAbout/AllAbout.exe", 137, 0, 12, 3, 2, 58, 1, 0, 19},
    {"badcodes-vb6/BitBlast/BitBlast.exe", 31, 0, 144, 39, 0, 26, 0, 0, 17},
    {"badcodes-vb6/Browse/Browse.exe", 80, 0, 99, 59, 4, 63, 0, 0, 31},
    {"badcodes-vb6/ErrMsg/ErrMsg.exe", 810, 0, 8, 5, 0, 1603, 0, 0, 18},
    {"badcodes-vb6/Meriwether/Meriwether.exe", 61, 0, 5, 5, 3, 47, 2, 0, 20},
    {"badcodes-vb6/TBezier/TBezier.exe", 43, 0, 2, 0, 13, 217, 2, 5, 229},
    {"badcodes-vb6/TCollect/TCollect.exe", 118, 0, 24, 16, 3, 49, 4, 0, 52},
    {"badcodes-vb6/TEdge/TEdge.exe", 3, 0, 54, 30, 0, 42, 0, 0, 16},
    {"badcodes-vb6/TFolder/TFolder.exe", 42, 0, 103, 20, 0, 27, 0, 0, 10},
    {"badcodes-vb6/TIcon/TIcon.exe", 31, 0, 27, 27, 0, 11, 4, 0, 8},
    {"badcodes-vb6/TImage/TImage.exe", 0, 0, 51, 51, 0, 19, 8, 0, 0},
    {"badcodes-vb6/TMessage/TMessage.exe", 6, 0, 38, 7, 0, 22, 0, 0, 6},
    {"badcodes-vb6/TShortcut/TShortcut.exe", 107, 0, 95, 58, 1, 40, 189, 0, 16},
    {"badcodes-vb6/TSort/TSort.exe", 75, 0, 19, 19, 6, 36, 0, 0, 25},
    {"badcodes-vb6/TSplit2/TSplit2.exe", 105, 2, 50, 43, 22, 447, 58, 5, 298},
    {"badcodes-vb6/TSysMenu/TSysMenu.exe", 2, 0, 0, 0, 0, 2, 0, 0, 7},
    {"badcodes-vb6/TThread/TThread.exe", 6, 6, 10, 5, 0, 7, 0, 0, 4},
    {"chuckbolin-vb6/Oscope_10_13_04/Oscope_10_13_04.exe", 10, 0, 62, 59, 0, 13, 0, 0, 7},
    {"mralex6204-vb6projects/ScreenLogo/ScreenLogo.exe", 0, 0, 2, 1, 0, 2, 0, 0, 0},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", 72, 13, 14, 14, 2, 88, 0, 0, 44},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", 214, 41, 28, 25, 12, 399, 0, 0, 142},
};

// Why a string literal of the source is in no datum.
constexpr std::string_view kConstant = "a constant's value: compiled only where the constant is used";
constexpr std::string_view kDebug = "a Debug statement: left out of the compiled program";
constexpr std::string_view kOptionalDefault =
    "an Optional parameter's default: kept with the procedure's parameters, not in its P-code";
constexpr std::string_view kNoStringDatum = "the run describes no string literal of this program";
constexpr std::string_view kStringNotFound = "unexplained: no String data datum holds this text";
constexpr std::string_view kNotInExecutable =
    "the executable holds no such text: built under other conditional constants than its project file names";

// Why a called Declare routine is no call target.
constexpr std::string_view kLeadFeCall =
    "called through a lead-byte FE ImpAdCall instruction, which the lead-byte describers name";
constexpr std::string_view kLeadFeUnresolved =
    "not named by a one-byte call; the program has lead-byte FE ImpAdCall instructions whose stubs the "
    "test cannot read without a data pool address in the Object Details";
constexpr std::string_view kCallNotFound = "unexplained: no Call procedure datum names it";

// Why a source line calling a control's member has no datum naming it.
constexpr std::string_view kNoObjectCall = "the rebuilt file holds no Call Type_Name_Method datum";
constexpr std::string_view kNoMember = "no datum names this member of the control's class";

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The class key of an intrinsic control kind ("VB.HScrollBar" -> "HorScroll"); empty for another.
std::string ClassKeyOf(std::string_view kind) {
    if (kind.rfind("VB.", 0) != 0) return "";
    kind.remove_prefix(3);
    if (kind == "PictureBox") return "Picture";
    if (kind == "HScrollBar") return "HorScroll";
    if (kind == "VScrollBar") return "VerScroll";
    return std::string(kind);
}

// The intrinsic controls and menus of a form tree by name in lower case, with their class keys.
void CollectControls(const FormNode& node, std::map<std::string, std::string>& controls) {
    for (const FormNode& child : node.Children) {
        if (const std::string key = ClassKeyOf(child.Kind); !key.empty()) controls[Lower(child.Name)] = key;
        CollectControls(child, controls);
    }
}

bool IsDebugStatement(std::string_view code) { return Lower(std::string(code.substr(0, 6))) == "debug."; }

// The part of a statement between the colons around a position (colons inside strings left alone).
std::string_view StatementPart(std::string_view code, std::size_t position) {
    std::size_t begin = 0;
    bool inString = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"') inString = !inString;
        if (inString || code[i] != ':') continue;
        if (i > position) return code.substr(begin, i - begin);
        begin = i + 1;
    }
    std::string_view part = code.substr(begin);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    return part;
}

// Whether the program's bytes hold the text as the compiler stores a literal, in UTF-16.
bool HoldsWideText(const std::string& exe, const std::string& text) {
    std::string wide;
    for (char c : text) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return std::search(exe.begin(), exe.end(), wide.begin(), wide.end()) != exe.end();
}

std::string_view LiteralReason(const std::string& code, const StringLiteral& literal, bool anyStringDatum,
                               const std::string& exe) {
    static const std::regex constant(R"(^(?:(?:Public|Private|Global)\s+)?Const\s)", std::regex::icase);
    static const std::regex header(
        R"(^(?:(?:Public|Private|Friend)\s+)?(?:Static\s+)?(?:Sub|Function|Property\s+(?:Get|Let|Set))\s)",
        std::regex::icase);
    std::string_view part = StatementPart(code, literal.Position);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (IsDebugStatement(part)) return kDebug;
    if (std::regex_search(code, constant)) return kConstant;
    if (std::regex_search(code, header)) return kOptionalDefault;
    if (!HoldsWideText(exe, literal.Text)) return kNotInExecutable;
    return anyStringDatum ? kStringNotFound : kNoStringDatum;
}

struct Figures {
    int Strings = 0, StringsFound = 0;
    int DeclareCalls = 0, DeclareCallsFound = 0, DeclareCallsLeadFe = 0, DeclareCallsLeadFeNamed = 0;
    int MemberDatums = 0, KnownMemberDatums = 0;
    int ControlCalls = 0, ControlCallsNamed = 0;
    int OnErrorStatements = 0, ErrorHandlerDatums = 0;
    int BranchingStatements = 0, BranchDatums = 0;
    int LeadInstructions = 0, LeadInstructionsDetailed = 0;  // lead bytes FB, FC and FD
    int ModuleCalls = 0, ModuleCallsLeadFe = 0, ModuleCallsNamed = 0, ModuleCallsAcross = 0;
    int LateBound = 0, LateBoundNamed = 0, LateBoundInSource = 0;
    int ForStatements = 0, ForEachStatements = 0, LoopStarts = 0, ForEachStarts = 0, LoopEnds = 0;
    int OpenStatements = 0, Opens = 0, OpensMatched = 0;
    // Call procedure datums; the calls vectored through an address, and those naming their
    // routine; those left an address: through an import entry, through an address no import entry has.
    int CallDatums = 0, VectoredCalls = 0, VectoredCallsNamed = 0, UnnamedImportCalls = 0, NoImportEntry = 0;
    InstructionCensus Census;
    int InvalidCodeFlow = 0;

    void Add(const Figures& other) {
        Strings += other.Strings;
        StringsFound += other.StringsFound;
        DeclareCalls += other.DeclareCalls;
        DeclareCallsFound += other.DeclareCallsFound;
        DeclareCallsLeadFe += other.DeclareCallsLeadFe;
        DeclareCallsLeadFeNamed += other.DeclareCallsLeadFeNamed;
        MemberDatums += other.MemberDatums;
        KnownMemberDatums += other.KnownMemberDatums;
        ControlCalls += other.ControlCalls;
        ControlCallsNamed += other.ControlCallsNamed;
        OnErrorStatements += other.OnErrorStatements;
        ErrorHandlerDatums += other.ErrorHandlerDatums;
        BranchingStatements += other.BranchingStatements;
        BranchDatums += other.BranchDatums;
        LeadInstructions += other.LeadInstructions;
        LeadInstructionsDetailed += other.LeadInstructionsDetailed;
        ModuleCalls += other.ModuleCalls;
        ModuleCallsLeadFe += other.ModuleCallsLeadFe;
        ModuleCallsNamed += other.ModuleCallsNamed;
        ModuleCallsAcross += other.ModuleCallsAcross;
        LateBound += other.LateBound;
        LateBoundNamed += other.LateBoundNamed;
        LateBoundInSource += other.LateBoundInSource;
        ForStatements += other.ForStatements;
        ForEachStatements += other.ForEachStatements;
        LoopStarts += other.LoopStarts;
        ForEachStarts += other.ForEachStarts;
        LoopEnds += other.LoopEnds;
        OpenStatements += other.OpenStatements;
        Opens += other.Opens;
        OpensMatched += other.OpensMatched;
        CallDatums += other.CallDatums;
        VectoredCalls += other.VectoredCalls;
        VectoredCallsNamed += other.VectoredCallsNamed;
        UnnamedImportCalls += other.UnnamedImportCalls;
        NoImportEntry += other.NoImportEntry;
        Census.Add(other.Census);
        InvalidCodeFlow += other.InvalidCodeFlow;
    }
    void Print(const std::string& who) const {
        std::printf(
            "%s: strings found %d of %d; declare calls found %d of %d (%d named by lead-byte FE calls' descriptions, "
            "%d more reached through lead-byte FE calls); "
            "object-call datums naming a known class and member %d of %d; control member calls named %d "
            "of %d; error-handler datums %d for %d On Error statements; branch datums %d for %d If, Select "
            "Case, Do, For and While statements; FB, FC and FD instructions described beyond line 1 %d of %d; "
            "INVALID CODE FLOW %d\n",
            who.c_str(), StringsFound, Strings, DeclareCallsFound, DeclareCalls, DeclareCallsLeadFeNamed,
            DeclareCallsLeadFe, KnownMemberDatums, MemberDatums, ControlCallsNamed, ControlCalls, ErrorHandlerDatums,
            OnErrorStatements, BranchDatums, BranchingStatements, LeadInstructionsDetailed, LeadInstructions,
            InvalidCodeFlow);
        std::printf(
            "%s: calls into a module procedure %d (%d of them lead-byte FE), naming a module of the project %d, "
            "another object than the caller's %d; "
            "late-bound calls (FE 98-A2, FF 3D-3E, FF 41-44) %d, naming a member %d, a member the source names %d; "
            "loop starts showing their end's label %d (For Each %d) and loop ends showing their start's label %d for "
            "%d For "
            "statements (%d For Each); Open instructions %d for %d Open statements, %d of them in the source's "
            "mode\n",
            who.c_str(), ModuleCalls, ModuleCallsLeadFe, ModuleCallsNamed, ModuleCallsAcross, LateBound, LateBoundNamed,
            LateBoundInSource, LoopStarts, ForEachStarts, LoopEnds, ForStatements, ForEachStatements, Opens,
            OpenStatements, OpensMatched);
        std::printf(
            "%s: Call procedure datums %d; calls vectored through an address %d, naming their routine %d; "
            "left an address: %d calls through an import entry, %d through an address no import entry has\n",
            who.c_str(), CallDatums, VectoredCalls, VectoredCallsNamed, UnnamedImportCalls, NoImportEntry);
        std::printf("%s: %s", who.c_str(), Census.Text().c_str());
    }
};

// A source file of the program read as the compiler reads it, with the controls of its form.
struct SourceFile {
    OriginalObject Object;
    std::vector<CodeStatement> Statements;
    std::map<std::string, std::string> Controls;
};

std::vector<SourceFile> ReadSources(const OriginalProject& original) {
    const auto condComp = original.Keys.find("CondComp");
    const ConditionalConstants constants =
        condComp == original.Keys.end() ? ConditionalConstants{} : ParseCondComp(condComp->second);
    std::vector<SourceFile> sources;
    for (const OriginalObject& object : original.Objects) {
        const auto bytes = ReadFileBytes(object.SourcePath);
        if (!bytes) continue;
        SourceFile source{object, ReadCode(*bytes, constants), {}};
        if (object.Kind != "Module" && object.Kind != "Class") {
            const FormFile form = ParseFormFile(*bytes);
            if (form.HasRoot) CollectControls(form.Root, source.Controls);
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

// What the rebuilt files and the Object Details of a run say.
struct Described {
    std::vector<Datum> Datums;
    std::set<std::string> Strings;
    std::set<std::string> CallTargets;
    ObjectDetails Details;
    std::map<std::string, std::string> LeadFeTargets;  // "lib_routine" -> where an FE call reaches it
    std::set<std::string> LeadFeNamedTargets;          // "lib_routine" that an FE call's description names
    int LeadFeUnresolved = 0;
    int InvalidCodeFlow = 0;
};

int Occurrences(const std::string& text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

Described ReadRun(const testrun::ExtractionResult& run, const std::string& reportName, std::string_view exe) {
    static const std::set<std::string> kSourceExtensions = {".frm", ".bas", ".cls", ".ctl", ".pag", ".dob", ".dsr"};
    Described described;
    for (const auto& [name, bytes] : run.Files) {
        const auto dot = name.find_last_of('.');
        if (name == reportName) {
            described.Details = ReadObjectDetails(bytes);
            described.InvalidCodeFlow += Occurrences(bytes, "INVALID CODE FLOW");
        }
        if (dot == std::string::npos || !kSourceExtensions.count(Lower(name.substr(dot)))) continue;
        described.InvalidCodeFlow += Occurrences(bytes, "INVALID CODE FLOW");
        for (Datum& datum : ReadDatums(name, bytes)) {
            if (auto text = QuotedDatum(datum.Sentence, "'String data: ")) described.Strings.insert(*text);
            if (auto text = QuotedDatum(datum.Sentence, "'Variant String data: ")) described.Strings.insert(*text);
            if (auto text = QuotedDatum(datum.Sentence, "'Call procedure: ")) described.CallTargets.insert(*text);
            described.Datums.push_back(std::move(datum));
        }
    }
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            if (instruction.Lead != 0xFE || instruction.Mnemonic.rfind("ImpAdCall", 0) != 0 ||
                instruction.Operands.size() < 2)
                continue;
            const auto library = QuotedInDescription(instruction, "'NativeCode routine accesses Parent library ");
            const auto routine = QuotedInDescription(instruction, "'NativeCode routine accesses Library function ");
            if (library && routine) described.LeadFeNamedTargets.insert(*library + "_" + *routine);
            // ImpAdCallCbFrame (FE 2D) has the memory offset first, the pool index second.
            const std::size_t index = instruction.Opcode == 0x2D ? 2 : 0;
            if (instruction.Operands.size() < index + 2) continue;
            const auto pool = described.Details.DataPools.find(procedure.Object);
            const auto target =
                pool == described.Details.DataPools.end()
                    ? std::nullopt
                    : DeclareStubTarget(exe, pool->second,
                                        static_cast<std::uint16_t>(instruction.Operands[index] |
                                                                   instruction.Operands[index + 1] << 8));
            if (target)
                described.LeadFeTargets.emplace(*target,
                                                procedure.Object + "." + procedure.Name + " " + instruction.Label);
            else if (pool == described.Details.DataPools.end())
                ++described.LeadFeUnresolved;
        }
    return described;
}

// a. Every string literal of the compiled source is the text of a string datum.
void CompareStrings(const std::vector<SourceFile>& sources, const Described& described, const std::string& exe,
                    Figures& figures) {
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            DeclareStatement declare;
            if (!statement.Active || ParseDeclare(statement.Code, declare)) continue;
            for (const StringLiteral& literal : StringLiterals(statement.Code)) {
                ++figures.Strings;
                if (described.Strings.count(literal.Text)) {
                    ++figures.StringsFound;
                    continue;
                }
                const std::string_view reason = LiteralReason(statement.Code, literal, !described.Strings.empty(), exe);
                std::printf("    missing string %s:%d \"%s\": %.*s\n", BaseName(source.Object.SourcePath).c_str(),
                            statement.Line, literal.Text.c_str(), static_cast<int>(reason.size()), reason.data());
            }
        }
}

// The library name as the program stores it: its Externals Pool line's, else the source's.
std::string StoredLibrary(const std::vector<std::string>& externals, const DeclareStatement& declare) {
    for (const std::string& line : externals) {
        const std::string expected = "Declare " + Lower(declare.Library) + ":";
        if (Lower(line).rfind(expected, 0) == 0 && line.substr(expected.size()) == declare.Routine)
            return line.substr(8, declare.Library.size());
    }
    return declare.Library;
}

// b. Every Declare routine the source calls is the target of a call datum.
void CompareDeclareCalls(const std::vector<SourceFile>& sources, const Described& described,
                         const std::vector<std::string>& externals, Figures& figures) {
    std::vector<const CodeStatement*> code;
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            DeclareStatement declare;
            if (statement.Active && !ParseDeclare(statement.Code, declare) && !IsDebugStatement(statement.Code))
                code.push_back(&statement);
        }
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            DeclareStatement declare;
            if (!statement.Active || !ParseDeclare(statement.Code, declare)) continue;
            const bool called = std::any_of(code.begin(), code.end(), [&](const CodeStatement* other) {
                return NamesWord(WithoutStrings(other->Code), declare.Name);
            });
            if (!called) continue;
            ++figures.DeclareCalls;
            const std::string target = StoredLibrary(externals, declare) + "_" + declare.Routine;
            const bool namedByLeadFe = described.LeadFeNamedTargets.count(target) > 0;
            if (namedByLeadFe) ++figures.DeclareCallsLeadFeNamed;
            if (described.CallTargets.count(target) || namedByLeadFe) {
                ++figures.DeclareCallsFound;
                continue;
            }
            std::string reason(kCallNotFound);
            if (const auto fe = described.LeadFeTargets.find(target); fe != described.LeadFeTargets.end()) {
                ++figures.DeclareCallsLeadFe;
                reason = std::string(kLeadFeCall) + " (" + fe->second + ")";
            } else if (described.LeadFeUnresolved > 0) {
                reason = kLeadFeUnresolved;
            }
            std::printf("    missing declare call %s:%d %s: %s\n", BaseName(source.Object.SourcePath).c_str(),
                        statement.Line, target.c_str(), reason.c_str());
        }
}

// c. The object-call datums, and the source lines that call a member of one of their form's
// controls, each named when a datum of its object's file names the control's class and the member.
void CompareControlCalls(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    constexpr int kSample = 10;
    int listed = 0;
    std::map<std::string, std::set<std::pair<std::string, std::string>>> named;  // object -> class, member
    for (const Datum& datum : described.Datums) {
        const auto text = QuotedDatum(datum.Sentence, "'Call Type_Name_Method: ");
        if (!text) continue;
        ++figures.MemberDatums;
        const std::string classKey = text->substr(0, text->find('_'));
        const std::string member = text->substr(text->find_last_of('_') + 1);
        if (classKey != "Unknown" && member != "Unknown") ++figures.KnownMemberDatums;
        named[Lower(datum.Object)].emplace(classKey, Lower(member));
    }
    static const std::regex call(R"((?:^|[^.\w])(\w+)(?:\([^()]*\))?\.(\w+))");
    for (const SourceFile& source : sources) {
        if (source.Controls.empty()) continue;
        const auto& calls = named[Lower(source.Object.Name)];
        for (const CodeStatement& statement : source.Statements) {
            if (!statement.Active || IsDebugStatement(statement.Code)) continue;
            const std::string code = WithoutStrings(statement.Code);
            for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
                const auto control = source.Controls.find(Lower((*it)[1]));
                if (control == source.Controls.end()) continue;
                ++figures.ControlCalls;
                const std::string member = Lower((*it)[2]);
                const bool isNamed = std::any_of(calls.begin(), calls.end(), [&](const auto& datum) {
                    return datum.first == control->second &&
                           (datum.second == "get" + member || datum.second == "set" + member ||
                            datum.second == "do" + member);
                });
                if (isNamed) {
                    ++figures.ControlCallsNamed;
                } else if (listed++ < kSample) {
                    const std::string_view reason = calls.empty() ? kNoObjectCall : kNoMember;
                    std::printf("    unnamed control call %s:%d %s.%s (%s): %.*s\n",
                                BaseName(source.Object.SourcePath).c_str(), statement.Line, (*it)[1].str().c_str(),
                                (*it)[2].str().c_str(), control->second.c_str(), static_cast<int>(reason.size()),
                                reason.data());
                }
            }
        }
    }
    if (listed > kSample) std::printf("    ... and %d more unnamed control calls\n", listed - kSample);
}

// d. The On Error statements of the compiled source and the datums that set up an error handler;
// the statements that branch and the datums of a branch to a label, a loose match: a statement
// compiles to one branch at least.
void CompareControlFlow(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    static const std::regex onError(R"(^On\s+(?:Local\s+)?Error\s+(?:GoTo|Resume\s+Next)\b)", std::regex::icase);
    static const std::regex branching(R"(^(?:If|Select\s+Case|Do|For|While)\b)", std::regex::icase);
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            if (!statement.Active) continue;
            for (const std::string& part : StatementParts(WithoutStrings(statement.Code))) {
                if (std::regex_search(part, onError)) ++figures.OnErrorStatements;
                if (std::regex_search(part, branching)) ++figures.BranchingStatements;
            }
        }
    for (const Datum& datum : described.Datums) {
        const std::string& sentence = datum.Sentence;
        if (sentence.rfind("'Error handler: Goto ", 0) == 0 || sentence == "'Error handler: Resume Next.")
            ++figures.ErrorHandlerDatums;
        if (sentence.rfind("'Flow control: ", 0) == 0 && !LabelsNamed(sentence).empty()) ++figures.BranchDatums;
    }
}

// f. The instructions of lead bytes FB, FC and FD, and those whose description goes on after line 1;
// every instruction, by how far its description goes.
void CountLeadInstructions(const Described& described, Figures& figures) {
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions)
            if (instruction.Lead >= 0xFB && instruction.Lead <= 0xFD) {
                ++figures.LeadInstructions;
                if (instruction.Description.size() > 1) ++figures.LeadInstructionsDetailed;
            }
    figures.Census.Count(described.Details);
}

// g. The calls into a module procedure, whether the module they name is an object of the project,
// and whether it is another object than the caller's.
void CountModuleCalls(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    std::set<std::string> objects;
    for (const SourceFile& source : sources) objects.insert(Lower(source.Object.Name));
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            const auto module = QuotedInDescription(instruction, "'NativeCode routine calls procedure in module ");
            if (!module) continue;
            ++figures.ModuleCalls;
            if (instruction.Lead == 0xFE) ++figures.ModuleCallsLeadFe;
            if (objects.count(Lower(*module))) ++figures.ModuleCallsNamed;
            if (Lower(*module) != Lower(procedure.Object)) ++figures.ModuleCallsAcross;
        }
}

// The late-bound member calls and property accesses, on the current object and on Variants.
bool IsLateBound(const OpcodeLine& instruction) {
    return (instruction.Lead == 0xFE && instruction.Opcode >= 0x98 && instruction.Opcode <= 0xA2) ||
           (instruction.Lead == 0xFF && instruction.Opcode >= 0x3D && instruction.Opcode <= 0x3E) ||
           (instruction.Lead == 0xFF && instruction.Opcode >= 0x41 && instruction.Opcode <= 0x44);
}

// h. The late-bound calls, the member each names from its data pool, and whether the source names
// that member after a dot.
void CompareLateBoundCalls(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    static const std::regex member(R"(\.(\w+))");
    std::set<std::string> members;
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            if (!statement.Active) continue;
            const std::string code = WithoutStrings(statement.Code);
            for (auto it = std::sregex_iterator(code.begin(), code.end(), member); it != std::sregex_iterator(); ++it)
                members.insert(Lower((*it)[1]));
        }
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            if (!IsLateBound(instruction)) continue;
            ++figures.LateBound;
            auto name = QuotedInDescription(instruction, "'Pointer value at index references ");
            if (!name) name = QuotedInDescription(instruction, "'Propery at index = ");
            if (!name) continue;
            ++figures.LateBoundNamed;
            if (members.count(Lower(*name))) ++figures.LateBoundInSource;
        }
}

// i. The For statements of the source, and the loop instructions that name the label of the
// loop's other end.
void CompareLoops(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    static const std::regex forStatement(R"(^For\s)", std::regex::icase);
    static const std::regex forEach(R"(^For\s+Each\s)", std::regex::icase);
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            if (!statement.Active) continue;
            for (const std::string& part : StatementParts(WithoutStrings(statement.Code))) {
                if (std::regex_search(part, forStatement)) ++figures.ForStatements;
                if (std::regex_search(part, forEach)) ++figures.ForEachStatements;
            }
        }
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            if (DescriptionSays(instruction, "'Code after end of loop is L")) {
                ++figures.LoopStarts;
                if (instruction.Mnemonic.rfind("ForEach", 0) == 0) ++figures.ForEachStarts;
            }
            if (DescriptionSays(instruction, "'Start of loop is L") ||
                DescriptionSays(instruction, "'Code at start of loop is L"))
                ++figures.LoopEnds;
        }
}

// The file mode an OpenFile instruction's description gives: "input" of "'Mode type  = &h1 (input).".
std::string OpenMode(const OpcodeLine& instruction) {
    for (const std::string& line : instruction.Description) {
        if (line.rfind("    'Mode type  = &h", 0) != 0) continue;
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(')', open);
        if (open != std::string::npos && close != std::string::npos) return line.substr(open + 1, close - open - 1);
    }
    return "";
}

// j. The Open statements of the source by file mode (Random when the statement names none), and
// the OpenFile instructions (FE 5D) by the mode their description gives.
void CompareOpens(const std::vector<SourceFile>& sources, const Described& described, Figures& figures) {
    static const std::regex open(R"(^Open\s.*\sAs\s)", std::regex::icase);
    static const std::regex mode(R"(\sFor\s+(Input|Output|Random|Append|Binary)\b)", std::regex::icase);
    std::map<std::string, int> sourceModes;
    for (const SourceFile& source : sources)
        for (const CodeStatement& statement : source.Statements) {
            if (!statement.Active) continue;
            for (const std::string& part : StatementParts(WithoutStrings(statement.Code))) {
                if (!std::regex_search(part, open)) continue;
                ++figures.OpenStatements;
                std::smatch match;
                ++sourceModes[std::regex_search(part, match, mode) ? Lower(match[1]) : "random"];
            }
        }
    std::map<std::string, int> describedModes;
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions)
            if (instruction.Lead == 0xFE && instruction.Opcode == 0x5D) {
                ++figures.Opens;
                ++describedModes[OpenMode(instruction)];
            }
    for (const auto& [name, count] : sourceModes) figures.OpensMatched += std::min(count, describedModes[name]);
}

// e. Every label a description line or a datum names is an instruction of the same procedure.
void ExpectBranchTargetsAreInstructions(const Described& described) {
    std::map<std::pair<std::string, std::string>, std::set<std::string>> labels;  // object, procedure
    for (const DetailsProcedure& procedure : described.Details.Procedures) {
        const std::set<std::string> own(procedure.Labels.begin(), procedure.Labels.end());
        labels[{Lower(procedure.Object), procedure.Name}].insert(own.begin(), own.end());
        for (const auto& [label, line] : procedure.Targets)
            if (!own.count(label))
                ADD_FAILURE() << procedure.Object << "." << procedure.Name
                              << " names no instruction of its own: " << line;
    }
    for (const Datum& datum : described.Datums)
        for (const std::string& label : LabelsNamed(datum.Sentence)) {
            auto procedure = labels.find({Lower(datum.Object), datum.Procedure});
            // A UserControl's handler is rebuilt as UserControl_Resize where the Object Details names
            // it after the object: Winsock_Resize.
            const auto underscore = datum.Procedure.find('_');
            if (procedure == labels.end() && underscore != std::string::npos)
                procedure = labels.find({Lower(datum.Object), datum.Object + datum.Procedure.substr(underscore)});
            if (procedure == labels.end())
                ADD_FAILURE() << datum.File << ": the procedure " << datum.Procedure << " of " << datum.Label
                              << " is not in the Object Details";
            else if (!procedure->second.count(label))
                ADD_FAILURE() << datum.File << " " << datum.Procedure << " " << datum.Label
                              << " names no instruction of its own: " << datum.Sentence;
        }
}

std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// The address a vectored call goes through: its "'Call is vectored through &h" line's.
std::optional<std::uint32_t> VectoredThrough(const OpcodeLine& instruction) {
    constexpr std::string_view kThrough = "    'Call is vectored through &h";
    for (const std::string& line : instruction.Description)
        if (line.rfind(kThrough, 0) == 0)
            return static_cast<std::uint32_t>(std::stoul(line.substr(kThrough.size()), nullptr, 16));
    return std::nullopt;
}

// f. The Call procedure datums, and among the calls the Object Details describe those vectored
// through an address: each one through an import entry names its routine. What stays an address
// is listed with its reason.
void CountVectoredCalls(const Described& described, const std::map<std::uint32_t, std::string>& importEntries,
                        Figures& figures) {
    for (const Datum& datum : described.Datums)
        if (datum.Sentence.rfind("'Call procedure: ", 0) == 0) ++figures.CallDatums;
    std::map<std::string, int> unnamed;  // the reason, with what the call goes through -> how often
    for (const DetailsProcedure& procedure : described.Details.Procedures)
        for (const OpcodeLine& instruction : procedure.Instructions) {
            const auto through = VectoredThrough(instruction);
            if (!through) continue;
            ++figures.VectoredCalls;
            if (QuotedInDescription(instruction, "'Called routine = ")) {
                ++figures.VectoredCallsNamed;
                continue;
            }
            if (const auto entry = importEntries.find(*through); entry != importEntries.end()) {
                ++figures.UnnamedImportCalls;
                ++unnamed["unexplained: " + instruction.Mnemonic + " through the import entry of " + entry->second];
            } else {
                ++figures.NoImportEntry;
                ++unnamed["vectored through an address no import entry has: " + Hex(*through)];
            }
        }
    for (const auto& [reason, count] : unnamed) std::printf("    unnamed call x%d: %s\n", count, reason.c_str());
}

TEST_F(CorpusTest, DescriptionsGiveBackWhatTheSourceSays) {
    Figures total;
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto floor = std::find_if(std::begin(kFloors), std::end(kFloors),
                                        [&](const Floor& entry) { return entry.Program == program.LocalPath; });
        if (floor == std::end(kFloors)) ADD_FAILURE() << "no floor for " << program.LocalPath;
        const auto exe = ReadFileBytes(program.ExePath);
        ASSERT_TRUE(exe.has_value());
        const auto run = testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 3, .CompositeOption = 4});
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const std::string title = BaseName(program.ExePath);
        const Described described = ReadRun(run, redere6::TargetBaseNameOf(title) + ".txt", *exe);
        const std::vector<SourceFile> sources = ReadSources(ReadOriginalProject(ProjectFilesOf(program).front()));

        std::printf("%s\n", program.LocalPath.c_str());
        Figures figures;
        CompareStrings(sources, described, *exe, figures);
        CompareDeclareCalls(sources, described, run.Window.ExternalsPool.Lines(), figures);
        CompareControlCalls(sources, described, figures);
        CompareControlFlow(sources, described, figures);
        CountLeadInstructions(described, figures);
        CountModuleCalls(sources, described, figures);
        CompareLateBoundCalls(sources, described, figures);
        CompareLoops(sources, described, figures);
        CompareOpens(sources, described, figures);
        CountVectoredCalls(described, ImportEntries(*exe), figures);
        figures.InvalidCodeFlow = described.InvalidCodeFlow;
        figures.Print(title);
        total.Add(figures);
        ++programs;

        ExpectBranchTargetsAreInstructions(described);
        EXPECT_EQ(figures.InvalidCodeFlow, 0);
        EXPECT_EQ(figures.LeadInstructionsDetailed, figures.LeadInstructions);
        EXPECT_EQ(figures.Census.WithoutBody, 0) << figures.Census.Text();
        EXPECT_GE(figures.ErrorHandlerDatums, figures.OnErrorStatements);
        // Every For and For Each loop shows the label of its other end, at its start and at its end.
        EXPECT_GE(figures.LoopStarts, figures.ForStatements);
        EXPECT_GE(figures.LoopEnds, figures.ForStatements);
        EXPECT_EQ(figures.UnnamedImportCalls, 0);
        if (floor != std::end(kFloors)) {
            EXPECT_GE(figures.StringsFound, floor->Strings);
            EXPECT_GE(figures.DeclareCallsFound, floor->DeclareCalls);
            EXPECT_GE(figures.KnownMemberDatums, floor->KnownMemberDatums);
            EXPECT_GE(figures.ControlCallsNamed, floor->ControlCallsNamed);
            EXPECT_GE(figures.ErrorHandlerDatums, floor->ErrorHandlerDatums);
            EXPECT_GE(figures.BranchDatums, floor->BranchDatums);
            EXPECT_GE(figures.LateBoundInSource, floor->LateBoundInSource);
            EXPECT_GE(figures.OpensMatched, floor->OpensMatched);
            EXPECT_GE(figures.VectoredCallsNamed, floor->VectoredCallsNamed);
        }
    }
    total.Print("in total, " + std::to_string(programs) + " programs");
    EXPECT_GT(programs, 0);
}

}  // namespace
