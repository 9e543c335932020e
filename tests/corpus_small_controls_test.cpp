// For every corpus program with its source: each menu item, scroll bar, Timer, Shape and Line of
// the original form files comes back in the rebuilt file with every property of the original at
// the same value, and with no property the original lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/FormComparison.h"
#include "tests/corpus/FormFile.h"

using namespace testcorpus;

namespace {

// Objects listed here are skipped as a whole before any of their nodes are compared.
constexpr std::string_view kSourceEdited = "the source was changed after the build that the corpus holds";
constexpr CorpusException kExceptions[] = {
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmField", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmData", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form1", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form3", kSourceEdited},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Form1", kSourceEdited},
};

// Kinds are matched exactly, including their "VB." prefix.
bool IsComparedKind(const std::string& kind) {
    for (const char* compared : {"VB.Menu", "VB.HScrollBar", "VB.VScrollBar", "VB.Timer", "VB.Shape", "VB.Line"})
        if (kind == compared) return true;
    return false;
}

// A colour or number in any of its spellings: "&H00FF0000&", "&HFF0000", "16711680".
bool SameValue(const FormValue& original, const FormValue& rebuilt) {
    // An FRX reference matches any other FRX reference; what it points to is not compared.
    if (original.Type == FormValue::Kind::FrxReference) return rebuilt.Type == FormValue::Kind::FrxReference;
    if (original == rebuilt) return true;
    // Only two plain values are read as numbers; a quoted or other kind of value must match
    // exactly.
    if (original.Type != FormValue::Kind::Plain || rebuilt.Type != FormValue::Kind::Plain) return false;
    // "&H" text is read as hex after a trailing '&' is dropped: "&H00FF0000&" becomes "00FF0000",
    // that is 16711680, which equals strtod of "16711680" and also the value of "&HFF0000".
    const auto number = [](std::string text) {
        if (text.starts_with("&H")) {
            if (text.ends_with("&")) text.pop_back();
            return static_cast<double>(std::strtoull(text.c_str() + 2, nullptr, 16));
        }
        return std::strtod(text.c_str(), nullptr);
    };
    return number(original.Text) == number(rebuilt.Text);
}

// Walks two equal trees side by side and compares the pairs of the compared kinds' nodes.
void CompareNodes(const FormNode& original, const FormNode& rebuilt, const std::string& where, int& nodes,
                  std::vector<std::string>& differences) {
    // Only nodes of the compared kinds are counted and checked, but the recursion below still
    // walks every child, so a menu or Timer nested under any other control is reached.
    if (IsComparedKind(original.Kind)) {
        ++nodes;
        for (const auto& [name, value] : original.Properties) {
            const FormValue* found = rebuilt.Find(name);
            if (found == nullptr || !SameValue(value, *found))
                differences.push_back(where + " " + original.Key() + " " + name + ": " + value.Written + " / " +
                                      (found ? found->Written : "(none)"));
        }
        // The second pass catches properties that the rebuilt node has and the original lacks.
        for (const auto& [name, value] : rebuilt.Properties)
            if (original.Find(name) == nullptr)
                differences.push_back(where + " " + original.Key() + " " + name + ": (none) / " + value.Written);
    }
    // Children are paired by position, and pairing stops at the end of the shorter list.
    for (std::size_t k = 0; k < original.Children.size() && k < rebuilt.Children.size(); ++k)
        CompareNodes(original.Children[k], rebuilt.Children[k], where, nodes, differences);
}

TEST_F(CorpusTest, MenusAndSmallControlsEqualTheOriginals) {
    CorpusExceptions exceptions(kExceptions);
    int nodes = 0;
    std::vector<std::string> unexplained;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        for (const OriginalObject& object : ReadOriginalProject(ProjectFilesOf(program).front()).Objects) {
            const auto rebuilt = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            // An object with no rebuilt file, or one listed in the table, is skipped.
            if (rebuilt == run.Files.end() || exceptions.Covers(program.LocalPath, object.Name, kSourceEdited))
                continue;
            const FormFile source = ParseFormFile(ReadFileBytes(object.SourcePath).value_or(""));
            const FormFile written = ParseFormFile(rebuilt->second);
            // Only trees that CompareTrees calls equal are walked here, because CompareNodes pairs
            // children by position and needs both trees to have the same shape.
            if (!CompareTrees(source.Root, written.Root).Equal) continue;  // the form comparison reports it
            std::vector<std::string> differences;
            CompareNodes(source.Root, written.Root, object.Name, nodes, differences);
            for (const std::string& difference : differences) {
                // The object's name and the node's key, as the exceptions name them.
                const std::string node = difference.substr(0, difference.find(' ', object.Name.size() + 1));
                if (!exceptions.ReasonFor(program.LocalPath, node))
                    unexplained.push_back(program.LocalPath + " " + difference);
            }
        }
    }
    // The count and every unexplained difference are printed before the checks, so a failure shows
    // all of them at once.
    std::cout << "menu items, scroll bars, Timers, Shapes and Lines compared: " << nodes << "\n";
    for (const std::string& line : unexplained) std::cout << "  " << line << "\n";
    EXPECT_GT(nodes, 0);
    EXPECT_TRUE(unexplained.empty()) << unexplained.size() << " differences";
    exceptions.ExpectEveryEntryUsed();
}

}  // namespace
