// For every P-code program of the corpus with its source, the kinds of the rebuilt procedures
// (Sub, Function, Property Get, Property Let or Set) against those of the original modules,
// classes and forms: the same with the default options as with every P-code line shown, no name
// written twice in one file but by property procedures of different kinds, and never more
// value-returning procedures than the original has. The figures are printed per program and in
// total on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

using namespace testcorpus;

namespace {

enum Kind : std::size_t { kSub, kFunction, kPropertyGet, kPropertyLet, kKinds };
constexpr std::array<const char*, kKinds> kKindNames{"Sub", "Function", "Property Get", "Property Let/Set"};

Kind KindOf(const std::string& text) {
    if (text == "Function") return kFunction;
    if (text == "Property Get") return kPropertyGet;
    if (text == "Property Let" || text == "Property Set") return kPropertyLet;
    return kSub;
}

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

using KindCounts = std::array<int, kKinds>;

KindCounts CountsOf(const std::vector<Procedure>& procedures) {
    KindCounts counts{};
    for (const Procedure& procedure : procedures) ++counts[procedure.kind];
    return counts;
}

// Per kind: the original's procedures, the rebuilt ones and those that match (the smaller count,
// object by object).
struct Figures {
    KindCounts original{};
    KindCounts rebuilt{};
    KindCounts matched{};

    void Add(const KindCounts& o, const KindCounts& r) {
        for (std::size_t k = 0; k < kKinds; ++k) {
            original[k] += o[k];
            rebuilt[k] += r[k];
            matched[k] += std::min(o[k], r[k]);
        }
    }
    void Add(const Figures& other) {
        for (std::size_t k = 0; k < kKinds; ++k) {
            original[k] += other.original[k];
            rebuilt[k] += other.rebuilt[k];
            matched[k] += other.matched[k];
        }
    }
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    for (std::size_t k = 0; k < kKinds; ++k)
        out << kKindNames[k] << " " << f.matched[k] << " of " << f.original[k] << " (" << f.rebuilt[k] << " rebuilt); ";
    // A Property Get without a Let shares its name with no method: it comes back as a Function.
    return out << "returning a value " << f.rebuilt[kFunction] + f.rebuilt[kPropertyGet] << " of "
               << f.original[kFunction] + f.original[kPropertyGet];
}

// The names written more than once in one file; property procedures of different kinds may share one.
std::vector<std::string> NamesWrittenTwice(const std::vector<Procedure>& procedures) {
    std::set<std::pair<std::string, Kind>> seen;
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

TEST_F(CorpusTest, ProcedureKindsFollowTheOriginalsWhateverTheDisplayOptions) {
    Figures total;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.Mode != "P-code" || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto plain = testrun::ExtractFile(program.ExePath);
        const auto shown = testrun::ExtractFile(program.ExePath, {.CompositeOption = 4});
        ASSERT_EQ(plain.Status, 0) << plain.Window.Error.Text;
        ASSERT_EQ(shown.Status, 0) << shown.Window.Error.Text;

        Figures figures;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        for (const OriginalObject& object : original.Objects) {
            SCOPED_TRACE(object.Name);
            const std::string file = object.Name + RebuiltExtension(object.Kind);
            ASSERT_TRUE(plain.Files.count(file) && shown.Files.count(file)) << file;
            const auto rebuilt = RebuiltProcedures(plain.Files.at(file));
            EXPECT_EQ(rebuilt, RebuiltProcedures(shown.Files.at(file))) << "the P-code lines changed a procedure";
            EXPECT_EQ(NamesWrittenTwice(rebuilt), std::vector<std::string>{}) << file;

            KindCounts source{};
            for (const SourceProcedure& procedure : SourceProcedures(object.SourcePath))
                ++source[KindOf(procedure.Kind)];
            const KindCounts counts = CountsOf(rebuilt);
            // An exit that returns a value is never met in a Sub or a Property Let.
            EXPECT_LE(counts[kFunction] + counts[kPropertyGet], source[kFunction] + source[kPropertyGet]);
            figures.Add(source, counts);
        }
        std::cout << program.LocalPath << ": " << figures << "\n";
        total.Add(figures);
    }
    std::cout << "in total: " << total << "\n";
    EXPECT_GT(total.matched[kFunction] + total.matched[kPropertyGet], 0);
}

}  // namespace
