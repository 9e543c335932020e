#pragma once

// Compares a rebuilt form file with the original one: the Begin/End trees, then the property
// pairs of the form itself and of every intrinsic control and menu item (the VB.* nodes below
// it; external controls are left out). A pair is equal when the rebuilt node holds the
// property with the same value, or a value that one of the named normalisation rules below
// shows to be the same; every other pair falls into a named difference class with its reason.
// Rules and classes are counted apart, so no difference is ever taken for equality unseen.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/corpus/FormFile.h"
#include "tests/corpus/FrxEntries.h"

namespace testcorpus {

// Whether two trees hold the same nodes: kinds, names, Index of array members, menus, the
// order of the children. Names the first node that differs.
struct TreeComparison {
    bool Equal = true;
    int Nodes = 0;  // the nodes of the original tree
    std::string FirstDifference;
};
TreeComparison CompareTrees(const FormNode& original, const FormNode& rebuilt);

// The external controls of an original tree (kinds outside VB.*), each looked up among the rebuilt
// node's children under the same parents by its name and Index: equal when its Begin line names
// the same library class.
struct ExternalNodeTally {
    int Nodes = 0;
    int Equal = 0;
    std::vector<std::string> Differences;
};
void CompareExternalNodes(const FormNode& original, const FormNode& rebuilt, const std::string& where,
                          ExternalNodeTally& tally);

// Where the comparer finds picture bytes: the original's .frx files beside its form file and
// the files the run wrote into its output folder.
struct PictureSources {
    std::function<std::optional<std::string>(const std::string& frxName)> OriginalFrx;
    std::function<std::optional<std::string>(const std::string& outputFile)> RebuiltFile;
};

// The named rules by which two different texts are the same value.
namespace rule {
inline constexpr std::string_view kNameCase = "property name in another case";
inline constexpr std::string_view kSameNumber = "same number in other digits";
inline constexpr std::string_view kSameColour = "same colour in other digits";
inline constexpr std::string_view kDesignDpiTwips = "a control's measure on the grid of a 120 DPI design";
inline constexpr std::string_view kExportedPicture = "picture reference names the exported picture";
inline constexpr std::string_view kFrxList = "list kept in the .frx, rebuilt as one line per item";
inline constexpr std::string_view kFrxText = "text kept in the .frx, rebuilt on its line";
inline constexpr std::string_view kSameEntry = "companion-file entry equal byte for byte";
}  // namespace rule

// The named classes of differences that remain.
namespace difference {
inline constexpr std::string_view kDesignDpiScale = "pixel scale of a 120 DPI design";
inline constexpr std::string_view kEmptyPicture = "picture entry without a picture";
inline constexpr std::string_view kFontWeight = "font weight other than 400 and 700";
inline constexpr std::string_view kIntegralHeight = "list box height cut to whole items";
inline constexpr std::string_view kDesignDpiFontSize = "MS Sans Serif 8 of a 120 DPI design";
inline constexpr std::string_view kFrxLostCr = "text of a .frx whose CRs the corpus lost";
inline constexpr std::string_view kFrxNotInCorpus = "original .frx not in the corpus";
inline constexpr std::string_view kUserControlAttribute = "UserControl attribute outside the form data";
inline constexpr std::string_view kNotDecoded = "kind not decoded yet";
inline constexpr std::string_view kMissing = "unexplained: not in the rebuilt node";
inline constexpr std::string_view kDifferent = "unexplained: different value";
}  // namespace difference

// True for a property of a UserControl's root node that its form data has no property id for.
bool IsUserControlAttribute(const FormNode& root, std::string_view name);

// The reason of a rule or class, for the printed figures.
std::string_view ReasonOf(std::string_view ruleOrClass);

// The figures of the property pairs compared so far.
struct PairTally {
    int Pairs = 0;                         // properties of the original's compared nodes (Index left out)
    int Exact = 0;                         // the same value written the same way
    int Equal = 0;                         // Exact, and the pairs made equal by a rule
    std::map<std::string, int> ByRule;     // pairs each rule applied to (a pair may take two)
    std::map<std::string, int> ByClass;    // the pairs that are not equal, by difference class
    std::vector<std::string> Differences;  // one line per pair that is not equal
    int Extra = 0;                         // properties of rebuilt nodes that the original lacks
    std::vector<std::string> Extras;
    // The pairs of kinds the rebuilt file has no property lines for yet, by kind: left out of
    // Pairs and of every figure above.
    std::map<std::string, int> NotDecoded;
    // The items of the lists kept in the .frx, compared item by item with the rebuilt item lines:
    // every place either list fills, and those holding the same item in both.
    int ListItems = 0;
    int ListItemsEqual = 0;
    // The original's companion-file entries whose rebuilt property names an entry too, by kind
    // (pictures, lists, item data, texts), and those equal byte for byte.
    std::map<std::string, int> Entries;
    std::map<std::string, int> EntriesEqual;

    void Add(const PairTally& other);
    double EqualShare() const { return Pairs == 0 ? 1.0 : static_cast<double>(Equal) / Pairs; }
};

// The nodes whose property pairs are compared: the form itself, then every intrinsic control
// and menu item below it (kinds named VB.*), in file order.
std::vector<const FormNode*> ComparedNodes(const FormNode& root);

// Whether the rebuilt files give property lines for the nodes of a kind ("VB.ComboBox").
using KindDecoded = std::function<bool(std::string_view kind)>;

// Compares the property pairs of one form file: the root node's own properties and those of
// every compared node of the original, each found in the rebuilt tree by its name and Index.
// The pairs of a control kind that `decoded` refuses are only counted, by kind; by default every
// kind is decoded. `where` starts each difference line.
void ComparePairs(const FormFile& original, const FormFile& rebuilt, const PictureSources& pictures,
                  const std::string& where, PairTally& tally, const KindDecoded& decoded = {});

}  // namespace testcorpus
