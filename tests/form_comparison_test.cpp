// The comparer of rebuilt and original form files: tree differences, the property pairs of the
// form, its intrinsic controls and menu items, each normalisation rule and difference class, and
// the .frx entries (pictures, List and ItemData items, texts).
#include <gtest/gtest.h>

#include <map>

#include "tests/corpus/FormComparison.h"

using namespace testcorpus;

namespace {

// Prepends the version line that every test body leaves out, so each body starts at its Begin
// block.
FormFile Form(const std::string& body) { return ParseFormFile("VERSION 5.00\n" + body); }

// A .frx entry holding a picture: entry length, "lt\0\0", picture length, the picture.
std::string FrxEntry(const std::string& picture) {
    // Writes three little-endian dwords, low byte first: the picture's size plus 8 (the mark and
    // the picture length that follow), the "lt" mark, then the picture's size. An entry for "abc"
    // thus takes 12 + 3 = 15 bytes, so a following entry begins at offset 15.
    std::string entry;
    for (const std::uint32_t dword :
         {static_cast<std::uint32_t>(picture.size() + 8), 0x746Cu, static_cast<std::uint32_t>(picture.size())})
        for (int k = 0; k < 4; ++k) entry += static_cast<char>(dword >> (8 * k) & 0xFF);
    // The picture bytes follow the header unchanged; an empty picture gives a 12-byte entry that
    // is only the header.
    return entry + picture;
}

// Holds file bytes by name: Frx for the .frx files that the original forms refer to, Output for
// the files that the rebuilt side writes.
struct Sources {
    std::map<std::string, std::string> Frx;
    std::map<std::string, std::string> Output;
    // Both lookups capture this, so a view must not outlive the Sources it came from; Compare uses
    // it only within its one ComparePairs call.
    PictureSources View() const {
        return {[this](const std::string& name) -> std::optional<std::string> {
                    // std::map matches names exactly, so "main.frx" finds nothing when only
                    // "Main.frx" is stored, and the picture test relies on that.
                    const auto found = Frx.find(name);
                    // An unknown name yields nullopt and a known name yields its stored bytes.
                    return found == Frx.end() ? std::nullopt : std::optional(found->second);
                },
                [this](const std::string& name) -> std::optional<std::string> {
                    const auto found = Output.find(name);
                    return found == Output.end() ? std::nullopt : std::optional(found->second);
                }};
    }
};

// Parses both texts and tallies their property pairs. The "F" argument becomes the first word of
// each difference and extra line, as in "F lbl(2): ...". With the default KindDecoded, the tests
// expect NotDecoded to stay empty.
PairTally Compare(const std::string& original, const std::string& rebuilt, const Sources& sources = {},
                  const KindDecoded& decoded = {}) {
    PairTally tally;
    ComparePairs(Form(original), Form(rebuilt), sources.View(), "F", tally, decoded);
    return tally;
}

// A .frx list: the count word, the word not read, each item's length word and bytes.
std::string FrxListEntry(const std::vector<std::string>& items) {
    // Two bytes, low first; only the low 16 bits of the value survive.
    const auto word = [](std::size_t value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
    };
    // An empty list is only its zero count word, 2 bytes, because the function returns before
    // writing the unread word.
    std::string entry = word(items.size());
    if (items.empty()) return entry;
    // The word after the count is written as 3 but never read; FrxList still needs it to be
    // present.
    entry += word(3);
    // Example: {"Red", "Green", "Blue"} takes 2 + 2 + (2 + 3) + (2 + 5) + (2 + 4) = 22 bytes,
    // hence the 0x16 offset of the next entry in the list test.
    for (const std::string& item : items) entry += word(item.size()) + item;
    return entry;
}

TEST(FormComparisonTest, TreesDifferByKindNameIndexOrderOrChildren) {
    // A form with a frame holding two indexed labels, and a menu with one item: six nodes counting
    // the form itself.
    const std::string original =
        "Begin VB.Form F\n"
        " Begin VB.Frame fra\n"
        "  Begin VB.Label lbl\n   Index = 0\n  End\n"
        "  Begin VB.Label lbl\n   Index = 1\n  End\n"
        " End\n"
        " Begin VB.Menu mnuFile\n  Begin VB.Menu mnuExit\n  End\n End\n"
        "End\n";
    // Parses the text twice so that the comparison runs over two separate trees.
    const TreeComparison same = CompareTrees(Form(original).Root, Form(original).Root);
    EXPECT_TRUE(same.Equal) << same.FirstDifference;
    // F, fra, lbl(0), lbl(1), mnuFile and mnuExit.
    EXPECT_EQ(same.Nodes, 6);

    // Each case edits the original once and expects the start of the first difference. Paths join
    // node names with "/" and show an Index in parentheses.
    const struct {
        std::string From, To, Difference;
    } cases[] = {
        {"Begin VB.Frame fra", "Begin VB.PictureBox fra", "F/fra: original VB.Frame fra, rebuilt VB.PictureBox fra"},
        {"Begin VB.Menu mnuExit", "Begin VB.Menu mnuQuit", "F/mnuFile/mnuExit: original VB.Menu mnuExit"},
        {"Index = 1", "Index = 2", "F/fra/lbl(1): original VB.Label lbl(1), rebuilt VB.Label lbl(2)"},
        {"  Begin VB.Label lbl\n   Index = 0\n  End\n", "",
         "F/fra/lbl(0): original VB.Label lbl(0), rebuilt "
         "VB.Label lbl(1)"},
        {"  Begin VB.Menu mnuExit\n  End\n", "", "F/mnuFile: the rebuilt node lacks VB.Menu mnuExit and 0 more"},
        {" End\n Begin VB.Menu mnuFile", "  Begin VB.Label extra\n  End\n End\n Begin VB.Menu mnuFile",
         "F/fra: the rebuilt node has VB.Label extra beyond the original's children"},
    };
    // Removing lbl(0) shows that children are compared by position: the first label of the rebuilt
    // frame is now lbl(1), so the difference is reported at lbl(0). A removed last child is
    // reported as lacking, with a count of further missing children, and an added one as beyond
    // the original's children.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        std::string rebuilt = original;
        // Replaces only the first occurrence. Each From must occur in the original, since find
        // would otherwise give npos and replace would throw std::out_of_range.
        rebuilt.replace(rebuilt.find(c.From), c.From.size(), c.To);
        const TreeComparison result = CompareTrees(Form(original).Root, Form(rebuilt).Root);
        EXPECT_FALSE(result.Equal);
        // Only the prefix is pinned, so any wording after the expected text is free to change.
        EXPECT_EQ(result.FirstDifference.substr(0, c.Difference.size()), c.Difference);
    }
}

TEST(FormComparisonTest, PairsAreTheFormsIntrinsicControlsAndMenuItemsPropertiesWithoutIndex) {
    // The original has six compared lines: the form's Caption and ClientHeight, the TextBox's
    // Text, the Label's Caption and Left, and the menu's Caption. The Label's Index and the
    // ListView's View are not among them.
    const PairTally tally = Compare(
        "Begin VB.Form F\n Caption = \"A\"\n ClientHeight = 100\n"
        " Begin MSComctlLib.ListView lv\n  View = 3\n End\n"
        " Begin VB.Frame fra\n  Begin VB.TextBox txt\n   Text = \"T\"\n  End\n End\n"
        " Begin VB.Label lbl\n  Index = 2\n  Caption = \"B\"\n  Left = 5\n End\n"
        " Begin VB.Menu mnuFile\n  Caption = \"&File\"\n End\nEnd\n",
        "Begin VB.Form F\n Caption = \"A\"\n"
        " Begin MSComctlLib.ListView lv\n End\n"
        " Begin VB.Frame fra\n  Begin VB.TextBox txt\n  End\n End\n"
        " Begin VB.Label lbl\n  Index = 2\n  Caption = \"C\"\n  Left = 5\n  Visible = 0 'False\n End\n"
        " Begin VB.Menu mnuFile\n  Caption = \"&File\"\n End\nEnd\n");
    EXPECT_EQ(tally.Pairs, 6);  // the external control's View is not compared
    // The form's Caption, the Label's Left and the menu's Caption match text for text.
    EXPECT_EQ(tally.Exact, 3);
    EXPECT_EQ(tally.Equal, 3);
    // ClientHeight and Text are absent from the rebuilt form, and the Label's Caption changed from
    // "B" to "C".
    EXPECT_EQ(tally.ByClass, (std::map<std::string, int>{{std::string(difference::kMissing), 2},
                                                         {std::string(difference::kDifferent), 1}}));
    EXPECT_EQ(tally.Differences,
              (std::vector<std::string>{
                  "F F: ClientHeight: original 100, rebuilt (none) [" + std::string(difference::kMissing) + "]",
                  "F txt: Text: original \"T\", rebuilt (none) [" + std::string(difference::kMissing) + "]",
                  "F lbl(2): Caption: original \"B\", rebuilt \"C\" [" + std::string(difference::kDifferent) + "]"}));
    // A line that only the rebuilt side has is listed as an extra and not counted as a pair.
    EXPECT_EQ(tally.Extras, std::vector<std::string>{"F lbl(2): Visible = 0 'False"});
    // Equal over Pairs: 3 / 6.
    EXPECT_DOUBLE_EQ(tally.EqualShare(), 0.5);
    EXPECT_TRUE(tally.NotDecoded.empty());
}

TEST(FormComparisonTest, AKindWithoutPropertyLinesIsCountedApartFromTheFigures) {
    // Marks only VB.Label as decoded; the form's own Caption is still paired, although the
    // predicate rejects VB.Form.
    const auto onlyLabels = [](std::string_view kind) { return kind == "VB.Label"; };
    const PairTally tally = Compare(
        "Begin VB.Form F\n Caption = \"A\"\n"
        " Begin VB.TextBox txt\n  Index = 0\n  Text = \"T\"\n  Left = 1\n End\n"
        " Begin VB.Label lbl\n  Caption = \"B\"\n End\n"
        " Begin VB.Menu mnu\n  Caption = \"M\"\n End\nEnd\n",
        "Begin VB.Form F\n Caption = \"A\"\n"
        " Begin VB.TextBox txt\n  Index = 0\n End\n"
        " Begin VB.Label lbl\n  Caption = \"B\"\n End\n"
        " Begin VB.Menu mnu\n End\nEnd\n",
        {}, onlyLabels);
    EXPECT_EQ(tally.Pairs, 2);  // the form's Caption and the Label's
    EXPECT_EQ(tally.Equal, 2);
    EXPECT_TRUE(tally.Differences.empty());
    // The TextBox's Text and Left (not its Index) and the menu's Caption are counted by kind
    // instead, so their absence from the rebuilt side adds no difference.
    EXPECT_EQ(tally.NotDecoded, (std::map<std::string, int>{{"VB.TextBox", 2}, {"VB.Menu", 1}}));
}

// Entries named on both sides compare byte for byte wherever they stand, counted by kind.
TEST(FormComparisonTest, EntriesNamedOnBothSidesCompareByteForByte) {
    // Original O.frx: a picture entry of 12 + 9 = 21 bytes at 0x00, the list {"Red", "Blue"} of 2
    // + 2 + 5 + 6 = 15 bytes at 0x15, then a text at 0x24.
    Sources sources;
    // The hex escape and "a" sit in separate literals because \x would otherwise take the a as one
    // more hex digit.
    sources.Frx["O.frx"] = FrxEntry("BMpicture") + FrxListEntry({"Red", "Blue"}) +
                           "\x03"
                           "a\r\n";
    // Rebuilt R.frx holds the same entries at other offsets: the text at 0x00 (4 bytes), the list
    // at 0x04 (15), the picture at 0x13 (21), a {"Red", "Green"} list at 0x28 (16) and a different
    // picture at 0x38.
    sources.Output["R.frx"] =
        "\x03"
        "a\r\n" +
        FrxListEntry({"Red", "Blue"}) + FrxEntry("BMpicture") + FrxListEntry({"Red", "Green"}) + FrxEntry("BMother!!");
    // ItemData reads the same bytes as List at 0x15 but is counted under its own kind. "Gone.frx"
    // is not in Output, so that Text pair is different.
    const struct {
        std::string Name, Original, Rebuilt;
        std::string_view Outcome;
        std::string Kind;
    } cases[] = {
        {"Picture", "\"O.frx\":0000", "\"R.frx\":0013", rule::kSameEntry, "pictures"},
        {"Picture", "\"O.frx\":0000", "\"R.frx\":0038", difference::kDifferent, "pictures"},
        {"List", "\"O.frx\":0015", "\"R.frx\":0004", rule::kSameEntry, "lists"},
        {"ItemData", "\"O.frx\":0015", "\"R.frx\":0004", rule::kSameEntry, "item data"},
        {"List", "\"O.frx\":0015", "\"R.frx\":0028", difference::kDifferent, "lists"},
        {"Text", "\"O.frx\":0024", "\"R.frx\":0000", rule::kSameEntry, "texts"},
        {"Text", "\"O.frx\":0024", "\"Gone.frx\":0000", difference::kDifferent, "texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name + " " + c.Rebuilt);
        const PairTally tally = Compare(
            "Begin VB.Form F\n Begin VB.ListBox lst\n  " + c.Name + " = " + c.Original + "\n End\nEnd\n",
            "Begin VB.Form F\n Begin VB.ListBox lst\n  " + c.Name + " = " + c.Rebuilt + "\n End\nEnd\n", sources);
        ASSERT_EQ(tally.Pairs, 1);
        // An equal pair is counted under the rule that made it equal and a different one under its
        // class, so the map to check depends on the outcome.
        const auto& counts = tally.Equal == 1 ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(c.Outcome), 1}}));
        EXPECT_EQ(tally.Entries, (std::map<std::string, int>{{c.Kind, 1}}));
        // Only equal entries are also recorded in EntriesEqual.
        EXPECT_EQ(tally.EntriesEqual.size(), tally.Equal == 1 ? 1u : 0u);
    }
    // An original entry that the rebuilt file writes otherwise is counted, never equal.
    for (const std::string& rebuilt : {std::string("  List = \"Red\"\n  List = \"Blue\"\n"), std::string()}) {
        // Once as two inline List lines, once with no List line at all; both count the original's
        // list entry, and neither counts it as equal.
        const PairTally tally = Compare("Begin VB.Form F\n Begin VB.ListBox lst\n  List = \"O.frx\":0015\n End\nEnd\n",
                                        "Begin VB.Form F\n Begin VB.ListBox lst\n" + rebuilt + " End\nEnd\n", sources);
        EXPECT_EQ(tally.Entries, (std::map<std::string, int>{{"lists", 1}}));
        EXPECT_TRUE(tally.EntriesEqual.empty());
    }
}

TEST(FormComparisonTest, AListKeptInTheFrxIsComparedItemByItem) {
    Sources sources;
    // Lists at 0x00 (22 bytes), an empty list at 0x16 (2 bytes) and {"0", "7"} at 0x18.
    sources.Frx["L.frx"] = FrxListEntry({"Red", "Green", "Blue"}) + FrxListEntry({}) + FrxListEntry({"0", "7"});
    const std::string emptyAt = "\"L.frx\":0016";  // behind 2 + 2 + 3 x 2 + 12 bytes
    // Offsets in references are hex: 0x18 = 24, the empty list's 2 bytes after the first 22.
    const std::string dataAt = "\"L.frx\":0018";
    const std::string red = "  List = \"Red\"\n", green = "  List = \"Green\"\n", blue = "  List = \"Blue\"\n";
    // Items is the larger of the .frx count and the number of rebuilt lines, and ItemsEqual counts
    // the positions holding the same item. Red, Blue, Green against Red, Green, Blue matches only
    // at position 0, and four lines against three items give 4 and 3. Property names match in any
    // letter case. The cases count the quoted, bare and 7.0 forms of the ItemData values as equal.
    // An empty .frx list equals no lines, while an unknown .frx or an offset with no list leaves
    // Items at 0.
    const struct {
        std::string Original, Rebuilt;
        std::string_view Outcome;  // the rule that makes the pair equal, or the pair's difference class
        int Items, ItemsEqual;
    } cases[] = {
        {"  List = \"L.frx\":0000\n", red + green + blue, rule::kFrxList, 3, 3},
        {"  List = \"L.frx\":0000\n", red + blue + green, difference::kDifferent, 3, 1},
        {"  List = \"L.frx\":0000\n", red + green, difference::kDifferent, 3, 2},
        {"  List = \"L.frx\":0000\n", red + green + blue + blue, difference::kDifferent, 4, 3},
        {"  List = \"L.frx\":0000\n", "", difference::kMissing, 3, 0},
        {"  List = \"L.frx\":0000\n", "  list = \"Red\"\n  LIST = \"Green\"\n" + blue, rule::kFrxList, 3, 3},
        {"  List = " + emptyAt + "\n", "", rule::kFrxList, 0, 0},
        {"  List = " + emptyAt + "\n", red, difference::kDifferent, 1, 0},
        {"  ItemData = " + dataAt + "\n", "  ItemData = \"0\"\n  ItemData = \"7\"\n", rule::kFrxList, 2, 2},
        {"  ItemData = " + dataAt + "\n", "  ItemData = 0\n  ItemData = 7.0\n", rule::kFrxList, 2, 2},
        {"  ItemData = " + dataAt + "\n", "  ItemData = \"0\"\n  ItemData = \"8\"\n", difference::kDifferent, 2, 1},
        {"  List = \"Other.frx\":0000\n", red, difference::kFrxNotInCorpus, 0, 0},
        {"  List = \"L.frx\":0FFF\n", red, difference::kDifferent, 0, 0},  // no list there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        const PairTally tally =
            Compare("Begin VB.Form F\n Begin VB.ComboBox cbo\n" + c.Original + " End\nEnd\n",
                    "Begin VB.Form F\n Begin VB.ComboBox cbo\n" + c.Rebuilt + " End\nEnd\n", sources);
        ASSERT_EQ(tally.Pairs, 1);
        const auto& counts = tally.Equal == 1 ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(c.Outcome), 1}}));
        EXPECT_EQ(tally.ListItems, c.Items);
        EXPECT_EQ(tally.ListItemsEqual, c.ItemsEqual);
        // The rebuilt item lines are taken up by the list pair, never reported as extras.
        EXPECT_EQ(tally.Extra, 0);
    }
    // Red and Blue against the .frx's Red, Green, Blue: the difference names the first mismatch by
    // a zero-based index, item 1.
    const PairTally swapped = Compare("Begin VB.Form F\n Begin VB.ListBox lst\n  List = \"L.frx\":0000\n End\nEnd\n",
                                      "Begin VB.Form F\n Begin VB.ListBox lst\n" + red + blue + " End\nEnd\n", sources);
    EXPECT_EQ(swapped.Differences,
              std::vector<std::string>{"F lst: List: original \"L.frx\":0000, rebuilt 2 item lines (the .frx holds 3); "
                                       "item 1: original \"Green\", rebuilt \"Blue\" [" +
                                       std::string(difference::kDifferent) + "]"});
}

TEST(FormComparisonTest, FrxListAndTextReadOnlyWhatTheFileHolds) {
    // Each item's own length word is read, so an empty item in the middle survives.
    const std::string list = FrxListEntry({"ab", "", "c"});
    EXPECT_EQ(FrxList(list, 0), (std::vector<std::string>{"ab", "", "c"}));
    EXPECT_EQ(FrxList(FrxListEntry({}), 0), std::vector<std::string>{});
    EXPECT_EQ(FrxList(list.substr(0, list.size() - 1), 0), std::nullopt);  // the last item runs past the end
    EXPECT_EQ(FrxList(std::string("\x02\x00\x03\x00\x01\x00", 6), 0),
              std::nullopt);                                                  // two items, bytes for one length word
    EXPECT_EQ(FrxList(std::string("\xFF\xFF\x03\x00", 4), 0), std::nullopt);  // a count the bytes cannot hold
    EXPECT_EQ(FrxList(std::string("\x01\x00", 2), 0), std::nullopt);          // the word after the count is missing
    // An offset at the very end, and one at the top of the uint32 range, both give nullopt rather
    // than wrapping around.
    EXPECT_EQ(FrxList(list, static_cast<std::uint32_t>(list.size())), std::nullopt);
    EXPECT_EQ(FrxList(list, 0xFFFFFFFFu), std::nullopt);

    // A text is one length byte followed by that many bytes: "Ans" at offset 0 and a 4-byte text
    // at offset 4. The escapes stand in separate literals so that the letters are not read as hex
    // digits.
    const std::string text =
        "\x03"
        "Ans"
        "\x04"
        "a\r\nb";
    EXPECT_EQ(FrxText(text, 0), "Ans");
    EXPECT_EQ(FrxText(text, 4), "a\r\nb");
    // Eight bytes hold the length byte at 4 and only three of the four text bytes.
    EXPECT_EQ(FrxText(text.substr(0, 8), 4), std::nullopt);  // the text runs past the end
    EXPECT_EQ(FrxText(text, static_cast<std::uint32_t>(text.size())), std::nullopt);

    // A text whose CRs a line-ending conversion took out: its length byte still counts them.
    const struct {
        std::string Frx;
        std::optional<std::string> Restored;
    } lostCr[] = {
        {std::string("\x07") + "a\nb\nc", "a\r\nb\r\nc"}, {std::string("\x07") + "a\r\nb\nc", "a\r\nb\r\nc"},
        {std::string("\x08") + "a\nb\nc", std::nullopt},  // one byte more than the CRs make up
        {std::string("\x05") + "abcde", std::nullopt},    // whole: no CR was lost
        {std::string("\x06") + "abcde", std::nullopt},
    };
    // The length byte equals the stored size plus one for each LF without a CR before it. For
    // example, 5 bytes with 2 lone LFs make 7, and "a\r\nb\nc" is 6 bytes with one lone LF, again
    // 7. A length that is one more, or a text with nothing lost, restores nothing.
    for (const auto& c : lostCr) EXPECT_EQ(FrxTextLostCr(c.Frx, 0), c.Restored) << c.Frx;
}

TEST(FormComparisonTest, ATextKeptInTheFrxEqualsItsOneLineRebuiltText) {
    Sources sources;
    // Four bytes holding 2 lone LFs under a length of 6, so the CRs are counted but absent.
    sources.Frx["L.frx"] = std::string("\x06") + "x\ny\n";  // the CRs taken out
    // The explicit 14 keeps the zero byte, where a plain const char* literal would end. The length
    // 9 covers "one", CR, LF, "two" and the zero, so the next text starts at 1 + 9 = 0x0A and is
    // "Ans".
    sources.Frx["T.frx"] = std::string(
        "\x09"
        "one\r\ntwo\0"
        "\x03"
        "Ans",
        14);
    // The rebuilt side writes line breaks as <CR><LF> markers inside one quoted line. The first
    // case expects the 9-byte text, trailing zero included, to equal "one<CR><LF>two". A lost-CR
    // text that matches its restored form is classed apart, while the bare <LF> form stays
    // different.
    const struct {
        std::string Original, Rebuilt;
        std::string_view Outcome;
    } cases[] = {
        {"\"T.frx\":0000", "\"one<CR><LF>two\"", rule::kFrxText},
        {"\"T.frx\":000A", "\"Ans\"", rule::kFrxText},
        {"\"T.frx\":000A", "\"Ant\"", difference::kDifferent},
        {"\"T.frx\":0000", "\"one two\"", difference::kDifferent},
        {"\"T.frx\":000A", "Ans", difference::kDifferent},  // a plain value is no text
        {"\"T.frx\":000A", "", difference::kMissing},
        {"\"L.frx\":0000", "\"x<CR><LF>y<CR><LF>\"", difference::kFrxLostCr},
        {"\"L.frx\":0000", "\"x<LF>y<LF>\"", difference::kDifferent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        // An empty Rebuilt leaves out the Text line, which makes the pair missing.
        const std::string rebuiltLine = c.Rebuilt.empty() ? "" : "  Text = " + c.Rebuilt + "\n";
        const PairTally tally =
            Compare("Begin VB.Form F\n Begin VB.TextBox txt\n  Text = " + c.Original + "\n End\nEnd\n",
                    "Begin VB.Form F\n Begin VB.TextBox txt\n" + rebuiltLine + " End\nEnd\n", sources);
        ASSERT_EQ(tally.Pairs, 1);
        const auto& counts = tally.Equal == 1 ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(c.Outcome), 1}}));
    }
}

TEST(FormComparisonTest, ALabelMissingFromTheRebuiltTreeLeavesEveryPairMissing) {
    // With the label gone, its Caption and Left still count as pairs, each of them missing.
    const PairTally tally = Compare("Begin VB.Form F\n Begin VB.Label lbl\n  Caption = \"B\"\n  Left = 5\n End\nEnd\n",
                                    "Begin VB.Form F\nEnd\n");
    EXPECT_EQ(tally.Pairs, 2);
    EXPECT_EQ(tally.ByClass.at(std::string(difference::kMissing)), 2);
}

TEST(FormComparisonTest, EachRuleMakesOnlyItsOwnPairsEqual) {
    // Colours of the same value written with and without leading zeros, and numbers equal in
    // value, are equal by rule. A colour against a decimal number, a quoted text against a number
    // or a bare value, and Font sizes 8.25 and 8 stay different. Sub-property names inside a
    // BeginProperty block pair up regardless of letter case.
    const struct {
        std::string Original, Rebuilt;
        std::string_view Rule;  // empty: the pair stays different
    } cases[] = {
        {"BackColor = &H00C0C0C0&", "BackColor = &HC0C0C0&", rule::kSameColour},
        {"BackColor = &H8000000F&", "BackColor = &H8000000F&", ""},  // exact, no rule
        {"BackColor = &H00C0C0C0&", "BackColor = &HC0C0C1&", ""},
        {"BackColor = &H00C0C0C0&", "BackColor = 12632256", ""},  // a colour is no plain number here
        {"ScaleHeight = 240", "ScaleHeight = 240.000", rule::kSameNumber},
        {"ScaleHeight = 240", "ScaleHeight = 240.001", ""},
        {"Caption = \"240\"", "Caption = \"240.0\"", ""},  // texts are never numbers
        {"Caption = \"240\"", "Caption = 240", ""},        // nor a text the same as a plain value
        {"BorderStyle = 1  'Fixed Single", "BorderStyle = 1   'Fixed Single", ""},  // comments do not count
        {"BeginProperty Font\n Charset = 0\nEndProperty", "BeginProperty Font\n CharSet = 0\nEndProperty",
         rule::kNameCase},
        {"BeginProperty Font\n Size = 8.25\nEndProperty", "BeginProperty Font\n Size = 8\nEndProperty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        const PairTally tally =
            Compare("Begin VB.Form F\n" + c.Original + "\nEnd\n", "Begin VB.Form F\n" + c.Rebuilt + "\nEnd\n");
        ASSERT_EQ(tally.Pairs, 1);
        if (c.Rule.empty()) {
            EXPECT_TRUE(tally.ByRule.empty());
            // Holds for exact pairs as well as different ones, such as the matching system colour,
            // which counts as exact without any rule.
            EXPECT_EQ(tally.Equal, tally.Exact);
        } else {
            EXPECT_EQ(tally.Equal, 1);
            // An equality made by a rule is never also counted as exact.
            EXPECT_EQ(tally.Exact, 0);
            EXPECT_EQ(tally.ByRule, (std::map<std::string, int>{{std::string(c.Rule), 1}}));
        }
    }
}

TEST(FormComparisonTest, APictureReferenceIsEqualOnlyWhenTheNamedFileHoldsTheFrxPicture) {
    Sources sources;
    // Entries at 0x00 (12 + 9 = 21 bytes), an empty one at 0x15 (12 bytes) and the bitmap at 0x21
    // = 33.
    sources.Frx["Main.frx"] = FrxEntry("ICONBYTES") + FrxEntry("") + FrxEntry("BMPBYTES");
    // The rebuilt side refers to these files by name; a pair is equal only when the named file
    // holds the bytes of the referenced entry.
    sources.Output["F_F_Icon.ico"] = "ICONBYTES";
    sources.Output["F_F_Picture.bmp"] = "BMPBYTES";
    const std::string emptyAt = "\"Main.frx\":0015";  // behind the first entry's 12 + 9 bytes
    const std::string bmpAt = "\"Main.frx\":0021";
    // The file name may be quoted or bare. A known file with other bytes, an unknown name and an
    // offset without a mark all differ. An empty entry is classed apart when the rebuilt side
    // writes no line or names a file that is not in Output, but differs when it names an existing
    // file.
    const struct {
        std::string Original, Rebuilt;
        std::string_view Outcome;  // the rule that makes the pair equal, or the pair's difference class
    } cases[] = {
        {"Icon = \"Main.frx\":0000", "Icon = F_F_Icon.ico", rule::kExportedPicture},
        {"Icon = \"main.frx\":0000", "Icon = F_F_Icon.ico", difference::kFrxNotInCorpus},  // no such .frx
        {"Icon = \"Main.frx\":0000", "Icon = \"F_F_Icon.ico\"", rule::kExportedPicture},
        {"Picture = " + bmpAt, "Picture = F_F_Picture.bmp", rule::kExportedPicture},
        {"Picture = " + bmpAt, "Picture = F_F_Icon.ico", difference::kDifferent},  // another picture
        {"Icon = \"Main.frx\":0000", "Icon = F_F_Missing.ico", difference::kDifferent},
        {"Icon = \"Main.frx\":0000", "", difference::kMissing},
        {"Icon = \"Main.frx\":0004", "Icon = F_F_Icon.ico", difference::kDifferent},  // no entry there
        {"Icon = " + emptyAt, "", difference::kEmptyPicture},
        {"Icon = " + emptyAt, "Icon = F_F_Icon", difference::kEmptyPicture},
        {"Icon = " + emptyAt, "Icon = F_F_Icon.ico", difference::kDifferent},  // names another file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        const PairTally tally =
            Compare("Begin VB.Form F\n" + c.Original + "\nEnd\n", "Begin VB.Form F\n" + c.Rebuilt + "\nEnd\n", sources);
        ASSERT_EQ(tally.Pairs, 1);
        const auto& counts = tally.Equal == 1 ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(c.Outcome), 1}}));
    }
}

TEST(FormComparisonTest, FrxPictureReadsOnlyWholeEntries) {
    // 15 + 12 = 27 bytes: "abc" at 0 and the empty entry at 15.
    const std::string frx = FrxEntry("abc") + FrxEntry("");
    EXPECT_EQ(FrxPicture(frx, 0), "abc");
    EXPECT_EQ(FrxPicture(frx, 15), "");
    EXPECT_EQ(FrxPicture(frx, 1), std::nullopt);                // no "lt" mark there
    EXPECT_EQ(FrxPicture(frx.substr(0, 14), 0), std::nullopt);  // the picture runs past the end
    // Offset 20 leaves 7 bytes, fewer than the 12 of a header.
    EXPECT_EQ(FrxPicture(frx, 20), std::nullopt);               // the header runs past the end
    EXPECT_EQ(FrxPicture(frx, 0xFFFFFFFFu), std::nullopt);      // beyond the file
}

TEST(FormComparisonTest, ClassesNameOnlyTheDifferencesTheirReasonsExplain) {
    // Designed at 120 DPI: ClientHeight 3948 twips are 329 pixels at 12 twips a pixel, 263.2 at 15.
    const std::string pixelForm = "Begin VB.Form F\n ClientHeight = 3948\n ScaleMode = 3 'Pixel\n";
    // ScaleHeight 329 against 263.2 (3948 / 15) is classed as a design DPI change only under
    // ScaleMode pixels. A Font Weight of 300 becoming 400, and a Size of 7.8 becoming 8.25, have
    // their own classes, while other weight or size changes are different. A missing CanGetFocus
    // is classed apart on a UserControl but is plainly missing on a form.
    const struct {
        std::string Original, Rebuilt;
        std::string_view Class;
    } cases[] = {
        {pixelForm + " ScaleHeight = 329\nEnd\n",
         "Begin VB.Form F\n ClientHeight = 3948\n ScaleMode = 3 'Pixel\n"
         " ScaleHeight = 263.200\nEnd\n",
         difference::kDesignDpiScale},
        {pixelForm + " ScaleHeight = 329\nEnd\n",
         "Begin VB.Form F\n ClientHeight = 3948\n ScaleMode = 3 'Pixel\n"
         " ScaleHeight = 260.000\nEnd\n",
         difference::kDifferent},
        {"Begin VB.Form F\n ClientHeight = 3948\n ScaleHeight = 329\nEnd\n",
         "Begin VB.Form F\n ClientHeight = 3948\n ScaleHeight = 263.200\nEnd\n", difference::kDifferent},
        {"Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 300\n  EndProperty\n End\nEnd\n",
         "Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 400\n  EndProperty\n End\nEnd\n",
         difference::kFontWeight},
        {"Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 300\n  EndProperty\n End\nEnd\n",
         "Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 700\n  EndProperty\n End\nEnd\n",
         difference::kDifferent},
        {"Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 700\n  EndProperty\n End\nEnd\n",
         "Begin VB.Form F\n Begin VB.Label l\n  BeginProperty Font\n   Weight = 400\n  EndProperty\n End\nEnd\n",
         difference::kDifferent},
        {"Begin VB.Form F\n BeginProperty Font\n  Size = 7.8\n EndProperty\nEnd\n",
         "Begin VB.Form F\n BeginProperty Font\n  Size = 8.25\n EndProperty\nEnd\n", difference::kDesignDpiFontSize},
        {"Begin VB.Form F\n BeginProperty Font\n  Size = 7.8\n EndProperty\nEnd\n",
         "Begin VB.Form F\n BeginProperty Font\n  Size = 9.75\n EndProperty\nEnd\n", difference::kDifferent},
        {"Begin VB.UserControl U\n CanGetFocus = 0 'False\nEnd\n", "Begin VB.UserControl U\nEnd\n",
         difference::kUserControlAttribute},
        {"Begin VB.Form F\n CanGetFocus = 0 'False\nEnd\n", "Begin VB.Form F\nEnd\n", difference::kMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        const PairTally tally = Compare(c.Original, c.Rebuilt);
        // The other pairs, ClientHeight and ScaleMode, are equal, so only one class appears.
        ASSERT_EQ(tally.ByClass.size(), 1u);
        EXPECT_EQ(tally.ByClass.begin()->first, c.Class);
        EXPECT_EQ(tally.ByClass.begin()->second, 1);
    }
}

TEST(FormComparisonTest, AFormInTheRebuiltLayoutEqualsTheIdesFile) {
    Sources sources;
    // The ICON entry is 12 + 4 = 16 bytes at offset 0, referenced by the form's Icon.
    sources.Frx["AllAbout.frx"] = FrxEntry("ICON");
    sources.Output["FAllAbout_FAllAbout_Icon.ico"] = "ICON";
    // The original, as the IDE writes it, has trailing spaces after node names and other
    // indentation and padding; the test expects none of this to count.
    const PairTally tally = Compare(
        "Begin VB.Form FAllAbout \r\n"
        "   BackColor       =   &H00C0C0C0&\r\n"
        "   Caption         =   \"All About...\"\r\n"
        "   ClientHeight    =   5640\r\n"
        "   BeginProperty Font \r\n"
        "      Name            =   \"MS Sans Serif\"\r\n"
        "      Size            =   7.8\r\n"
        "      Charset         =   0\r\n"
        "      Weight          =   700\r\n"
        "      Underline       =   0   'False\r\n"
        "   EndProperty\r\n"
        "   Icon            =   \"AllAbout.frx\":0000\r\n"
        "   ScaleHeight     =   5640\r\n"
        "   StartUpPosition =   3  'Windows Default\r\n"
        "   Begin VB.Label lbl \r\n"
        "      BackColor       =   &H80000005&\r\n"
        "      Index           =   0\r\n"
        "   End\r\n"
        "End\r\n",
        "Begin VB.Form FAllAbout\r\n"
        "    BackColor       =   &HC0C0C0&\r\n"
        "    Caption         =   \"All About...\"\r\n"
        "    ClientHeight    =   5640\r\n"
        "    BeginProperty Font\r\n"
        "       Name             =   \"MS Sans Serif\"\r\n"
        "       Size             =   7.8\r\n"
        "       CharSet          =   0\r\n"
        "       Weight           =   700\r\n"
        "       Underline        =   0    'False\r\n"
        "    EndProperty\r\n"
        "    Icon            =   FAllAbout_FAllAbout_Icon.ico\r\n"
        "    ScaleHeight     =   5640\r\n"
        "    StartUpPosition =   3   'Windows Default\r\n"
        "    Begin VB.Label lbl\r\n"
        "        BackColor       =  &H80000005&\r\n"
        "        Index           =  0\r\n"
        "    End\r\n"
        "End\r\n",
        sources);
    // BackColor, Caption, ClientHeight, the five Font lines, Icon, ScaleHeight, StartUpPosition
    // and the Label's BackColor; the Label's Index is not paired.
    EXPECT_EQ(tally.Pairs, 12);
    EXPECT_EQ(tally.Equal, 12) << tally.Differences.front();
    // The other nine pairs are exact; CharSet, the colour without leading zeros and the exported
    // icon each need a rule.
    EXPECT_EQ(tally.ByRule, (std::map<std::string, int>{{std::string(rule::kNameCase), 1},
                                                        {std::string(rule::kSameColour), 1},
                                                        {std::string(rule::kExportedPicture), 1}}));
    EXPECT_EQ(tally.Extra, 0);
}

TEST(FormComparisonTest, EveryRuleAndClassHasItsReason) {
    // ReasonOf gives "(no reason recorded)" for a name that has no reason, which each listed rule
    // and class must avoid.
    for (const std::string_view name :
         {rule::kNameCase, rule::kSameNumber, rule::kSameColour, rule::kExportedPicture, rule::kFrxList, rule::kFrxText,
          difference::kNotDecoded, difference::kDesignDpiScale, difference::kEmptyPicture, difference::kFontWeight,
          difference::kDesignDpiFontSize, difference::kFrxLostCr, difference::kFrxNotInCorpus,
          difference::kUserControlAttribute, difference::kMissing, difference::kDifferent})
        EXPECT_NE(ReasonOf(name), "(no reason recorded)") << name;
}

TEST(FormComparisonTest, TalliesAddUp) {
    // A = 1 against 1.0 is equal by number, B is missing and C is an extra: 2 pairs.
    PairTally all = Compare("Begin VB.Form F\n A = 1\n B = 2\nEnd\n", "Begin VB.Form F\n A = 1.0\n C = 3\nEnd\n");
    // Adds one exact pair.
    all.Add(Compare("Begin VB.Form F\n A = 1\nEnd\n", "Begin VB.Form F\n A = 1\nEnd\n"));
    Sources sources;
    sources.Frx["L.frx"] = FrxListEntry({"a", "b"});
    // The Shape's one property goes to NotDecoded on each run.
    const auto noShapes = [](std::string_view kind) { return kind != "VB.Shape"; };
    // Each run adds one List pair, which is different, with 2 items of which only "a" matches.
    for (int k = 0; k < 2; ++k)
        all.Add(
            Compare("Begin VB.Form F\n Begin VB.Shape s\n  Shape = 3\n End\n"
                    " Begin VB.ListBox l\n  List = \"L.frx\":0000\n End\nEnd\n",
                    "Begin VB.Form F\n Begin VB.Shape s\n End\n Begin VB.ListBox l\n  List = \"a\"\n End\nEnd\n",
                    sources, noShapes));
    // 2 + 1 + 1 + 1 pairs. Differences collects B and both List pairs, ListItems sums 2 + 2, and
    // Add merges the maps and appends the lists.
    EXPECT_EQ(all.Pairs, 5);
    EXPECT_EQ(all.Exact, 1);
    EXPECT_EQ(all.Equal, 2);
    EXPECT_EQ(all.ByRule.at(std::string(rule::kSameNumber)), 1);
    EXPECT_EQ(all.ByClass.at(std::string(difference::kMissing)), 1);
    EXPECT_EQ(all.ByClass.at(std::string(difference::kDifferent)), 2);
    EXPECT_EQ(all.Differences.size(), 3u);
    EXPECT_EQ(all.Extra, 1);
    EXPECT_EQ(all.NotDecoded, (std::map<std::string, int>{{"VB.Shape", 2}}));
    EXPECT_EQ(all.ListItems, 4);
    EXPECT_EQ(all.ListItemsEqual, 2);
}

}  // namespace

// Defined outside the anonymous namespace, but the helpers above are in the same translation unit
// and so still in reach.
TEST(FormComparisonTest, MeasuresOfA120DpiDesignAndCutListHeights) {
    // All four client measures are multiples of 12, for example 5904 = 492 × 12, while those of
    // at96 are multiples of 15, for example 5535 = 369 × 15.
    const std::string at120 =
        "Begin VB.Form F\n ClientHeight = 5904\n ClientLeft = 1356\n ClientTop = 1836\n"
        " ClientWidth = 8784\n";
    const std::string at96 =
        "Begin VB.Form F\n ClientHeight = 5535\n ClientLeft = 2055\n ClientTop = 3480\n"
        " ClientWidth = 6870\n";
    // Width 2952 = 246 × 12 and 3690 = 246 × 15. ScaleHeight 1800 = 150 × 12 and 1785 = 119 × 15,
    // the 123 pixels less the border's 4. Top 6396 = 533 × 12 lies on the grid but 6390 does not,
    // so swapping them differs. The same Top pair under at96 also differs. Shortened ListBox and
    // FileListBox heights are classed apart, but a cut too large, a taller rebuilt height or a
    // ComboBox stay different.
    const struct {
        std::string Form, Kind, Property, Original, Rebuilt;
        std::string_view Outcome;  // the rule that makes the pair equal, or the pair's difference class
    } cases[] = {
        {at120, "Image", "Top", "6396", "6390", rule::kDesignDpiTwips},    // snapped to the grid of 12
        {at120, "Image", "Width", "2952", "3690", rule::kDesignDpiTwips},  // the same 246 pixels
        // A 3D border's 4 pixels, the outer 1848 twips rounded to 123 pixels of 15.
        {at120, "PictureBox", "ScaleHeight", "1800", "1785", rule::kDesignDpiTwips},
        {at120, "Image", "Top", "6396", "6360", difference::kDifferent},
        {at120, "Image", "Top", "6390", "6396", difference::kDifferent},  // the original off the grid of 12
        {at96, "Image", "Top", "6396", "6390", difference::kDifferent},
        {at96, "ListBox", "Height", "1008", "840", difference::kIntegralHeight},
        {at96, "FileListBox", "Height", "2568", "2430", difference::kIntegralHeight},
        {at96, "ListBox", "Height", "1008", "700", difference::kDifferent},  // more than one item
        {at96, "ListBox", "Height", "840", "1008", difference::kDifferent},  // taller than drawn
        {at96, "ComboBox", "Height", "1008", "840", difference::kDifferent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind + " " + c.Property + " " + c.Original + " / " + c.Rebuilt);
        // Each control is named ctl and holds only the one property under test.
        const std::string node = " Begin VB." + c.Kind + " ctl\n  " + c.Property + " = ";
        const PairTally tally =
            Compare(c.Form + node + c.Original + "\n End\nEnd\n", c.Form + node + c.Rebuilt + "\n End\nEnd\n");
        // When every pair is equal the outcome is a rule, otherwise a class. The check only asks
        // that the outcome be among the counted names, because the form's own client measures are
        // paired too.
        const auto& counts = tally.Equal == tally.Pairs ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts.count(std::string(c.Outcome)), 1u);
    }
}
