// For every P-code program of the corpus with its source, the object calls that its form-kind
// objects make through their own interfaces: how many are named from a form kind's member table
// and how many stay "Unknown", and how many of the source's Me.member calls a datum of its object
// names. A Standard EXE holds no UserDocument, so no call of its code is named from that table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/DescribedCode.h"
#include "tests/corpus/SourceCode.h"

using namespace testcorpus;

namespace {

// The class key is the part of a datum's "Type_Name_Method" text before its first underscore, and
// only these keys are counted.
const std::set<std::string> kFormClassKeys = {"SDIForm", "MDIForm", "UserControl", "PropertyPage", "UserDocument"};
const std::set<std::string> kFormFileExtensions = {".frm", ".ctl", ".pag", ".dob"};

std::string Lower(std::string text) {
    // Each char goes through unsigned char because std::tolower on a negative char value is
    // undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes the text from the last dot onward, in lower case. For example, "Form1.FRM" gives ".frm",
// and a name with no dot gives "", which matches no form extension.
std::string Extension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : Lower(name.substr(dot));
}

// Figures are tallied per program and summed into the total with Add.
struct Figures {
    int FormTableCalls = 0, FormTableNamed = 0, UserDocumentCalls = 0;
    int MeCalls = 0, MeCallsNamed = 0;

    void Add(const Figures& other) {
        FormTableCalls += other.FormTableCalls;
        FormTableNamed += other.FormTableNamed;
        UserDocumentCalls += other.UserDocumentCalls;
        MeCalls += other.MeCalls;
        MeCallsNamed += other.MeCallsNamed;
    }
    void Print(const std::string& who) const {
        std::printf(
            "%s: object calls of form-kind code through a form kind's table %d, naming a member %d, \"Unknown\" %d "
            "(through the UserDocument table %d); Me.member calls of the source named %d of %d\n",
            who.c_str(), FormTableCalls, FormTableNamed, FormTableCalls - FormTableNamed, UserDocumentCalls,
            MeCallsNamed, MeCalls);
    }
};

// object (lower case) -> the members in lower case that its form-table datums name
using NamedMembers = std::map<std::string, std::set<std::string>>;

NamedMembers CountFormTableDatums(const testrun::ExtractionResult& run, Figures& figures) {
    NamedMembers named;
    for (const auto& [name, bytes] : run.Files) {
        if (!kFormFileExtensions.count(Extension(name))) continue;
        for (const Datum& datum : ReadDatums(name, bytes)) {
            const auto text = QuotedDatum(datum.Sentence, "'Call Type_Name_Method: ");
            if (!text) continue;
            const std::string classKey = text->substr(0, text->find('_'));
            if (!kFormClassKeys.count(classKey)) continue;
            // The member is the part after the last underscore, so "UserControl_X_GetCaption"
            // gives the key "UserControl" and the member "GetCaption".
            const std::string member = text->substr(text->find_last_of('_') + 1);
            ++figures.FormTableCalls;
            if (classKey == "UserDocument") ++figures.UserDocumentCalls;
            // "Unknown" calls count in FormTableCalls, and in UserDocumentCalls for that key, but
            // add nothing to the named map.
            if (member == "Unknown") continue;
            ++figures.FormTableNamed;
            // Both keys are lower-cased, so they match the source's object and member names
            // whatever their case.
            named[Lower(datum.Object)].insert(Lower(member));
        }
    }
    return named;
}

void CountMeCalls(const OriginalProject& original, const NamedMembers& named, Figures& figures) {
    // A "Me." preceded by a dot or a word character is not a match, so "x.Me.Foo" and "NameMe.Foo"
    // are skipped. With icase, "me.foo" matches too.
    static const std::regex me(R"((?:^|[^.\w])Me\.(\w+))", std::regex::icase);
    for (const OriginalObject& object : original.Objects) {
        // Every object other than a Module or a Class is taken as form-kind code.
        if (object.Kind == "Module" || object.Kind == "Class") continue;
        const auto bytes = ReadFileBytes(object.SourcePath);
        if (!bytes) continue;
        const auto members = named.find(Lower(object.Name));
        for (const CodeStatement& statement : ReadCode(*bytes, {})) {
            if (!statement.Active) continue;
            // Literals are taken out before matching, so a "Me.x" that appears inside a quoted
            // text is not counted.
            const std::string code = WithoutStrings(statement.Code);
            for (auto it = std::sregex_iterator(code.begin(), code.end(), me); it != std::sregex_iterator(); ++it) {
                ++figures.MeCalls;
                const std::string member = Lower((*it)[1]);
                // Every Me call is counted, even when its object has no named members, so such
                // calls lower the share that is named.
                if (members == named.end()) continue;
                // A source call counts as named when a datum of its object names the member with a
                // "get", "set" or "do" prefix. For example, Me.Caption is matched by "getcaption".
                if (members->second.count("get" + member) || members->second.count("set" + member) ||
                    members->second.count("do" + member))
                    ++figures.MeCallsNamed;
            }
        }
    }
}

bool HoldsUserDocument(const OriginalProject& original) {
    return std::any_of(original.Objects.begin(), original.Objects.end(),
                       [](const OriginalObject& object) { return object.Kind == "UserDocument"; });
}

TEST_F(CorpusTest, FormMemberCallsAreNamedFromTheWalkedFormKindsTable) {
    Figures total;
    int programs = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        // The options make the run write the datums that CountFormTableDatums reads from the
        // rebuilt form files.
        const auto run = testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 1, .CompositeOption = 4});
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        Figures figures;
        const NamedMembers named = CountFormTableDatums(run, figures);
        CountMeCalls(original, named, figures);
        figures.Print(program.LocalPath);
        // Only a program with no UserDocument object must show zero calls through that table.
        if (!HoldsUserDocument(original)) {
            EXPECT_EQ(figures.UserDocumentCalls, 0);
        }
        total.Add(figures);
        ++programs;
    }
    total.Print("in total, " + std::to_string(programs) + " programs");
    EXPECT_GT(programs, 0);
}

}  // namespace
