// For every corpus program with its source, each rebuilt form-kind file against the original:
// (1) every run ends Done, whatever the report's options; (2) the Begin/End trees are equal, and
// every external control has its Begin line (library class, name) and Index;
// (3) the property pairs of the forms, their intrinsic controls and menu items are equal, as a
// figure with the differences by class, the companion-file entries byte for byte by kind; (4) every
// picture the original keeps in its .frx for one of those nodes is exported byte for byte. The
// pairs of a control kind without property lines yet are counted apart, out of the figure. The
// figures are printed per program and in total on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formdata/ControlKindTable.h"
#include "sourcefiles/PropertyLines.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/EditedCorpusForms.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/FormComparison.h"
#include "tests/corpus/FormFile.h"

using namespace redere6;
using namespace testcorpus;

namespace {

namespace fs = std::filesystem;

constexpr double kPairShareRequired = 0.99;
// How many lines of each list the output shows.
constexpr std::size_t kShownLines = 40;

bool IsFormKind(const std::string& kind) {
    return kind == "Form" || kind == "UserControl" || kind == "PropertyPage" || kind == "UserDocument";
}

// A file beside an original form file, found without regard to case as Windows finds it.
std::optional<std::string> FileBeside(const fs::path& folder, const std::string& name) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (SameWithoutCase(entry.path().filename().string(), name)) return ReadFileBytes(entry.path().string());
    return std::nullopt;
}

// The form parts of the rebuilt form-kind files (up to their Attribute lines: the procedures after
// them follow the P-code option).
std::string RebuiltFormParts(const testrun::ExtractionResult& run) {
    std::string all;
    for (const auto& [path, bytes] : run.Files)
        for (const char* extension : {".frm", ".ctl", ".pag", ".dob"})
            if (path.size() > 4 && path.compare(path.size() - 4, 4, extension) == 0)
                all += path + "\n" + bytes.substr(0, bytes.find("\r\nAttribute ")) + "\n";
    return all;
}

void PrintLines(const char* title, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::cout << title << " (" << lines.size() << ", the first " << std::min(lines.size(), kShownLines) << "):\n";
    for (std::size_t k = 0; k < lines.size() && k < kShownLines; ++k) std::cout << "  " << lines[k] << "\n";
}

std::string Percent(int part, int whole) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << (whole == 0 ? 100.0 : 100.0 * part / whole) << "%";
    return text.str();
}

// A control kind is decoded when the reader has rows for it and the rebuilt file a line table:
// only then does the rebuilt file give its properties.
bool KindDecoded(std::string_view sourceClass) {
    for (const ControlKindInfo& kind : ControlKinds())
        if (kind.SourceClass == sourceClass) return !kind.Rows.empty() && LineKindOf(kind.Kind).has_value();
    return false;
}

void PrintPairs(const PairTally& pairs, const char* indent, bool withReasons) {
    const auto reason = [&](const std::string& name) {
        return withReasons ? " -- " + std::string(ReasonOf(name)) : std::string();
    };
    std::cout << indent << "property pairs " << pairs.Pairs << ": equal " << pairs.Equal << " ("
              << Percent(pairs.Equal, pairs.Pairs) << "), written the same way " << pairs.Exact << "\n";
    for (const auto& [name, count] : pairs.ByRule)
        std::cout << indent << "  equal by rule \"" << name << "\": " << count << reason(name) << "\n";
    for (const auto& [name, count] : pairs.ByClass)
        std::cout << indent << "  different, \"" << name << "\": " << count << reason(name) << "\n";
    if (pairs.ListItems > 0)
        std::cout << indent << "  list items " << pairs.ListItems << ": equal " << pairs.ListItemsEqual
                  << ", different " << pairs.ListItems - pairs.ListItemsEqual << "\n";
    for (const auto& [kind, count] : pairs.Entries) {
        const auto equal = pairs.EntriesEqual.find(kind);
        std::cout << indent << "  companion-file entries, " << kind << " " << count << ": equal "
                  << (equal == pairs.EntriesEqual.end() ? 0 : equal->second) << "\n";
    }
    if (pairs.NotDecoded.empty()) return;
    int notDecoded = 0;
    for (const auto& [kind, count] : pairs.NotDecoded) notDecoded += count;
    std::cout << indent << "  left out, \"" << difference::kNotDecoded << "\": " << notDecoded
              << reason(std::string(difference::kNotDecoded)) << "\n";
    for (const auto& [kind, count] : pairs.NotDecoded) std::cout << indent << "    " << kind << ": " << count << "\n";
}

TEST_F(CorpusTest, RebuiltFormFilesMatchTheOriginals) {
    int files = 0, nodes = 0, equalTrees = 0, pictures = 0, exportedPictures = 0;
    PairTally pairs;
    ExternalNodeTally externals;
    CorpusExceptions exceptions(kEditedCorpusForms);
    std::vector<std::string> treeDifferences, missingFiles, rebuiltProblems, lostPictures, editedFiles;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        SCOPED_TRACE(program.LocalPath);
        // (1) Done with the default options and with every report option that reads form data.
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const auto detailed =
            testrun::ExtractFile(program.ExePath, {.ObjectDetailsOption = 1, .ShowOffsets = true, .Verbose = true});
        ASSERT_EQ(detailed.Status, 0) << detailed.Window.Error.Text;
        EXPECT_EQ(RebuiltFormParts(detailed), RebuiltFormParts(run)) << "the report's options changed a form file";

        const PictureSources outputs{{}, [&](const std::string& name) -> std::optional<std::string> {
                                         const auto found = run.Files.find(name);
                                         return found == run.Files.end() ? std::nullopt : std::optional(found->second);
                                     }};
        int programFiles = 0, programNodes = 0, programTrees = 0;
        PairTally programPairs;
        ExternalNodeTally programExternals;
        const OriginalProject original = ReadOriginalProject(ProjectFilesOf(program).front());
        for (const OriginalObject& object : original.Objects) {
            if (!IsFormKind(object.Kind)) continue;
            const std::string where = program.LocalPath + " " + object.Name;
            const auto rebuiltBytes = run.Files.find(object.Name + RebuiltExtension(object.Kind));
            if (rebuiltBytes == run.Files.end()) {
                if (!exceptions.Covers(program.LocalPath, object.Name, kSourceEdited)) missingFiles.push_back(where);
                continue;
            }
            if (exceptions.Covers(program.LocalPath, object.Name, kSourceEdited)) {
                editedFiles.push_back(where);
                continue;
            }
            const FormFile source = ParseFormFile(ReadFileBytes(object.SourcePath).value_or(""));
            EXPECT_TRUE(source.Problems.empty()) << object.SourcePath << ": " << source.Problems.front();
            const FormFile rebuilt = ParseFormFile(rebuiltBytes->second);
            for (const std::string& problem : rebuilt.Problems) rebuiltProblems.push_back(where + ": " + problem);

            ++programFiles;
            const TreeComparison tree = CompareTrees(source.Root, rebuilt.Root);
            programNodes += tree.Nodes;
            if (tree.Equal)
                ++programTrees;
            else
                treeDifferences.push_back(where + ": " + tree.FirstDifference);
            CompareExternalNodes(source.Root, rebuilt.Root, where, programExternals);

            PictureSources sources = outputs;
            const fs::path folder = fs::path(object.SourcePath).parent_path();
            sources.OriginalFrx = [folder](const std::string& name) { return FileBeside(folder, name); };
            ComparePairs(source, rebuilt, sources, where, programPairs, KindDecoded);

            for (const FormNode* node : ComparedNodes(source.Root)) {
                if (node != &source.Root && !KindDecoded(node->Kind)) continue;
                for (const auto& [name, value] : node->Properties) {
                    if (value.Type != FormValue::Kind::FrxReference || value.FrxHoldsText) continue;
                    if (node == &source.Root && IsUserControlAttribute(source.Root, name)) continue;
                    const auto frx = sources.OriginalFrx(value.Text);
                    const auto picture = frx ? FrxPicture(*frx, value.FrxOffset) : std::nullopt;
                    if (!picture || picture->empty()) continue;
                    ++pictures;
                    const bool exported = std::any_of(run.Files.begin(), run.Files.end(),
                                                      [&](const auto& file) { return file.second == *picture; });
                    if (exported)
                        ++exportedPictures;
                    else
                        lostPictures.push_back(where + " " + node->Key() + ": " + name + " " + value.Written);
                }
            }
        }
        std::cout << program.LocalPath << ": files " << programFiles << ", nodes " << programNodes << ", equal trees "
                  << programTrees << ", external controls " << programExternals.Nodes << ", equal "
                  << programExternals.Equal << "\n";
        PrintPairs(programPairs, "  ", false);
        externals.Nodes += programExternals.Nodes;
        externals.Equal += programExternals.Equal;
        externals.Differences.insert(externals.Differences.end(), programExternals.Differences.begin(),
                                     programExternals.Differences.end());
        pairs.Add(programPairs);
        files += programFiles;
        nodes += programNodes;
        equalTrees += programTrees;
    }

    std::cout << "form files " << files << ", nodes " << nodes << ", equal trees " << equalTrees
              << ", external controls " << externals.Nodes << ", equal " << externals.Equal << "\n";
    std::cout << "in total:\n";
    PrintPairs(pairs, "", true);
    std::cout << "rebuilt properties the original lacks: " << pairs.Extra << "\n";
    std::cout << "pictures in the .frx files " << pictures << ", exported " << exportedPictures << "\n";
    PrintLines("form files left out: their source was changed after the build", editedFiles);
    PrintLines("form files without a rebuilt file", missingFiles);
    PrintLines("rebuilt files that break the layout", rebuiltProblems);
    PrintLines("trees that differ", treeDifferences);
    PrintLines("external controls that differ", externals.Differences);
    PrintLines("pairs that differ", pairs.Differences);
    PrintLines("rebuilt properties the original lacks", pairs.Extras);
    PrintLines("pictures not exported", lostPictures);

    EXPECT_GT(files, 0);
    EXPECT_TRUE(missingFiles.empty());
    exceptions.ExpectEveryEntryUsed();
    EXPECT_TRUE(rebuiltProblems.empty());
    EXPECT_EQ(equalTrees, files);
    EXPECT_GT(externals.Nodes, 0);
    EXPECT_EQ(externals.Equal, externals.Nodes);
    // The share counts the pairs of the kinds the rebuilt file gives properties for.
    EXPECT_GE(pairs.EqualShare(), kPairShareRequired);
    EXPECT_EQ(pairs.ListItemsEqual, pairs.ListItems);
    // Every entry of the originals' companion files that the rebuilt files name is equal.
    EXPECT_EQ(pairs.EntriesEqual, pairs.Entries);
    EXPECT_EQ(exportedPictures, pictures);
}

// The .frx layouts of lists and texts on every List, ItemData and Text the corpus keeps in a .frx:
// each reads whole and ends where the file's next entry begins (a text whose CRs the repository
// took out reads whole once they are put back), and a control's ItemData holds as many items as
// its List.
TEST_F(CorpusTest, EveryFrxListAndTextOfTheCorpusReadsWhole) {
    int lists = 0, items = 0, texts = 0, textsLostCr = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        for (const OriginalObject& object : ReadOriginalProject(ProjectFilesOf(program).front()).Objects) {
            if (!IsFormKind(object.Kind)) continue;
            SCOPED_TRACE(object.SourcePath);
            const FormFile source = ParseFormFile(ReadFileBytes(object.SourcePath).value_or(""));
            const fs::path folder = fs::path(object.SourcePath).parent_path();
            // Every .frx offset the file names, to find where each entry's next entry begins.
            std::map<std::string, std::vector<std::uint32_t>> offsets;
            std::vector<const FormNode*> nodes{&source.Root};
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                for (const FormNode& child : nodes[k]->Children) nodes.push_back(&child);
                for (const auto& [name, value] : nodes[k]->Properties)
                    if (value.Type == FormValue::Kind::FrxReference) offsets[value.Text].push_back(value.FrxOffset);
            }
            for (const FormNode* node : nodes) {
                std::map<std::string, std::size_t> counts;
                for (const auto& [name, value] : node->Properties) {
                    const bool isList = name == "List" || name == "ItemData";
                    if ((!isList && name != "Text") || value.Type != FormValue::Kind::FrxReference) continue;
                    SCOPED_TRACE(node->Key() + " " + name);
                    const auto frx = FileBeside(folder, value.Text);
                    if (!frx) continue;  // counted by the comparer as a .frx not in the corpus
                    std::size_t end = value.FrxOffset;
                    if (isList) {
                        const auto list = FrxList(*frx, value.FrxOffset);
                        ASSERT_TRUE(list.has_value());
                        end += list->empty() ? 2u : 4u;
                        for (const std::string& item : *list) end += 2 + item.size();
                        counts[name] = list->size();
                        ++lists;
                        items += static_cast<int>(list->size());
                    } else if (const auto text = FrxText(*frx, value.FrxOffset)) {
                        end += 1 + text->size();
                        ++texts;
                    } else {
                        // The file is shorter by the CRs taken out: no entry after it can be checked.
                        EXPECT_TRUE(FrxTextLostCr(*frx, value.FrxOffset).has_value());
                        ++textsLostCr;
                        continue;
                    }
                    std::optional<std::uint32_t> nextEntry;
                    for (const std::uint32_t at : offsets[value.Text])
                        if (at > value.FrxOffset && (!nextEntry || at < *nextEntry)) nextEntry = at;
                    if (nextEntry) {
                        EXPECT_EQ(end, *nextEntry);
                    }
                }
                if (counts.size() == 2) {
                    EXPECT_EQ(counts["ItemData"], counts["List"]) << node->Key();
                }
            }
        }
    }
    std::cout << "List and ItemData entries in the .frx files " << lists << ", items " << items << "; texts " << texts
              << ", texts whose CRs the corpus lost " << textsLostCr << "\n";
    EXPECT_GT(lists, 0);
    EXPECT_GT(texts, 0);
}

// The comparer on the originals themselves: every tree equal and every pair written the same
// way, so a figure below 100% above is the rebuilt file's, not the comparer's.
TEST_F(CorpusTest, EveryOriginalFormFileEqualsItself) {
    PairTally pairs;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || !program.HasSource) continue;
        for (const OriginalObject& object : ReadOriginalProject(ProjectFilesOf(program).front()).Objects) {
            if (!IsFormKind(object.Kind)) continue;
            SCOPED_TRACE(object.SourcePath);
            const FormFile source = ParseFormFile(ReadFileBytes(object.SourcePath).value_or(""));
            EXPECT_TRUE(CompareTrees(source.Root, source.Root).Equal);
            const fs::path folder = fs::path(object.SourcePath).parent_path();
            // The original's own entries stand for the rebuilt ones.
            const PictureSources sources{[folder](const std::string& name) { return FileBeside(folder, name); },
                                         [folder](const std::string& name) { return FileBeside(folder, name); }};
            ComparePairs(source, source, sources, object.Name, pairs);
        }
    }
    EXPECT_GT(pairs.Pairs, 0);
    EXPECT_EQ(pairs.Exact, pairs.Pairs);
    EXPECT_TRUE(pairs.Differences.empty()) << pairs.Differences.front();
    EXPECT_EQ(pairs.Extra, 0);
}

}  // namespace
