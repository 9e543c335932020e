// The comparer of rebuilt and original form files: tree differences, the property pairs of the
// form and its Labels, each normalisation rule and difference class, and .frx pictures.
#include <gtest/gtest.h>

#include <map>

#include "tests/corpus/FormComparison.h"

using namespace testcorpus;

namespace {

FormFile Form(const std::string& body) { return ParseFormFile("VERSION 5.00\n" + body); }

// A .frx entry holding a picture: entry length, "lt\0\0", picture length, the picture.
std::string FrxEntry(const std::string& picture) {
    std::string entry;
    for (const std::uint32_t dword :
         {static_cast<std::uint32_t>(picture.size() + 8), 0x746Cu, static_cast<std::uint32_t>(picture.size())})
        for (int k = 0; k < 4; ++k) entry += static_cast<char>(dword >> (8 * k) & 0xFF);
    return entry + picture;
}

struct Sources {
    std::map<std::string, std::string> Frx;
    std::map<std::string, std::string> Output;
    PictureSources View() const {
        return {[this](const std::string& name) -> std::optional<std::string> {
                    const auto found = Frx.find(name);
                    return found == Frx.end() ? std::nullopt : std::optional(found->second);
                },
                [this](const std::string& name) -> std::optional<std::string> {
                    const auto found = Output.find(name);
                    return found == Output.end() ? std::nullopt : std::optional(found->second);
                }};
    }
};

PairTally Compare(const std::string& original, const std::string& rebuilt, const Sources& sources = {}) {
    PairTally tally;
    ComparePairs(Form(original), Form(rebuilt), sources.View(), "F", tally);
    return tally;
}

TEST(FormComparisonTest, TreesDifferByKindNameIndexOrderOrChildren) {
    const std::string original =
        "Begin VB.Form F\n"
        " Begin VB.Frame fra\n"
        "  Begin VB.Label lbl\n   Index = 0\n  End\n"
        "  Begin VB.Label lbl\n   Index = 1\n  End\n"
        " End\n"
        " Begin VB.Menu mnuFile\n  Begin VB.Menu mnuExit\n  End\n End\n"
        "End\n";
    const TreeComparison same = CompareTrees(Form(original).Root, Form(original).Root);
    EXPECT_TRUE(same.Equal) << same.FirstDifference;
    EXPECT_EQ(same.Nodes, 6);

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        std::string rebuilt = original;
        rebuilt.replace(rebuilt.find(c.From), c.From.size(), c.To);
        const TreeComparison result = CompareTrees(Form(original).Root, Form(rebuilt).Root);
        EXPECT_FALSE(result.Equal);
        EXPECT_EQ(result.FirstDifference.substr(0, c.Difference.size()), c.Difference);
    }
}

TEST(FormComparisonTest, PairsAreTheFormsAndTheLabelsPropertiesWithoutIndex) {
    const PairTally tally = Compare(
        "Begin VB.Form F\n Caption = \"A\"\n ClientHeight = 100\n"
        " Begin VB.ListBox lst\n  List = \"not compared\"\n End\n"
        " Begin VB.Label lbl\n  Index = 2\n  Caption = \"B\"\n  Left = 5\n End\nEnd\n",
        "Begin VB.Form F\n Caption = \"A\"\n"
        " Begin VB.ListBox lst\n End\n"
        " Begin VB.Label lbl\n  Index = 2\n  Caption = \"C\"\n  Left = 5\n  Visible = 0 'False\n End\nEnd\n");
    EXPECT_EQ(tally.Pairs, 4);
    EXPECT_EQ(tally.Exact, 2);
    EXPECT_EQ(tally.Equal, 2);
    EXPECT_EQ(tally.ByClass, (std::map<std::string, int>{{std::string(difference::kMissing), 1},
                                                         {std::string(difference::kDifferent), 1}}));
    ASSERT_EQ(tally.Differences.size(), 2u);
    EXPECT_EQ(tally.Differences[0],
              "F F: ClientHeight: original 100, rebuilt (none) [" + std::string(difference::kMissing) + "]");
    EXPECT_EQ(tally.Differences[1],
              "F lbl(2): Caption: original \"B\", rebuilt \"C\" [" + std::string(difference::kDifferent) + "]");
    EXPECT_EQ(tally.Extras, std::vector<std::string>{"F lbl(2): Visible = 0 'False"});
    EXPECT_DOUBLE_EQ(tally.EqualShare(), 0.5);
}

TEST(FormComparisonTest, ALabelMissingFromTheRebuiltTreeLeavesEveryPairMissing) {
    const PairTally tally = Compare("Begin VB.Form F\n Begin VB.Label lbl\n  Caption = \"B\"\n  Left = 5\n End\nEnd\n",
                                    "Begin VB.Form F\nEnd\n");
    EXPECT_EQ(tally.Pairs, 2);
    EXPECT_EQ(tally.ByClass.at(std::string(difference::kMissing)), 2);
}

TEST(FormComparisonTest, EachRuleMakesOnlyItsOwnPairsEqual) {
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
            EXPECT_EQ(tally.Equal, tally.Exact);
        } else {
            EXPECT_EQ(tally.Equal, 1);
            EXPECT_EQ(tally.Exact, 0);
            EXPECT_EQ(tally.ByRule, (std::map<std::string, int>{{std::string(c.Rule), 1}}));
        }
    }
}

TEST(FormComparisonTest, APictureReferenceIsEqualOnlyWhenTheNamedFileHoldsTheFrxPicture) {
    Sources sources;
    sources.Frx["Main.frx"] = FrxEntry("ICONBYTES") + FrxEntry("") + FrxEntry("BMPBYTES");
    sources.Output["F_F_Icon.ico"] = "ICONBYTES";
    sources.Output["F_F_Picture.bmp"] = "BMPBYTES";
    const std::string emptyAt = "\"Main.frx\":0015";  // behind the first entry's 12 + 9 bytes
    const std::string bmpAt = "\"Main.frx\":0021";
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

TEST(FormComparisonTest, ATextKeptInTheFrxIsEqualOnlyToTheSameTextWithItsLineBreaks) {
    Sources sources;
    sources.Frx["Main.frx"] = std::string("\x09One\r\nTwo.") +
                              "\x03"
                              "Ans";
    // A copy whose CR LF became LF: the length byte still counts the CR.
    sources.Frx["Cut.frx"] = std::string("\x09One\nTwo.");
    const struct {
        std::string Original, Rebuilt;
        std::string_view Outcome;  // the rule that makes the pair equal, or the pair's difference class
    } cases[] = {
        {"Text = \"Main.frx\":0000", "Text = \"One<CR><LF>Two.\"", rule::kFrxText},
        {"Text = \"Main.frx\":000A", "Text = \"Ans\"", rule::kFrxText},
        {"Text = \"Main.frx\":0000", "Text = \"One<CR><LF>Two!\"", difference::kDifferent},
        {"Text = \"Main.frx\":000A", "Text = \"An\"", difference::kDifferent},
        {"Text = \"Main.frx\":000A", "Text = Ans", difference::kDifferent},  // not a quoted text
        {"Text = \"Cut.frx\":0000", "Text = \"One<CR><LF>Two.\"", difference::kFrxLineEnds},
        {"Text = \"Cut.frx\":0000", "Text = \"One<CR><LF>Two!\"", difference::kDifferent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Original + " / " + c.Rebuilt);
        const PairTally tally =
            Compare("Begin VB.Form F\n Begin VB.TextBox txt\n" + c.Original + "\n End\nEnd\n",
                    "Begin VB.Form F\n Begin VB.TextBox txt\n" + c.Rebuilt + "\n End\nEnd\n", sources);
        ASSERT_EQ(tally.Pairs, 1);
        const auto& counts = tally.Equal == 1 ? tally.ByRule : tally.ByClass;
        EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(c.Outcome), 1}}));
    }
}

TEST(FormComparisonTest, FrxPictureReadsOnlyWholeEntries) {
    const std::string frx = FrxEntry("abc") + FrxEntry("");
    EXPECT_EQ(FrxPicture(frx, 0), "abc");
    EXPECT_EQ(FrxPicture(frx, 15), "");
    EXPECT_EQ(FrxPicture(frx, 1), std::nullopt);                // no "lt" mark there
    EXPECT_EQ(FrxPicture(frx.substr(0, 14), 0), std::nullopt);  // the picture runs past the end
    EXPECT_EQ(FrxPicture(frx, 20), std::nullopt);               // the header runs past the end
    EXPECT_EQ(FrxPicture(frx, 0xFFFFFFFFu), std::nullopt);      // beyond the file
}

TEST(FormComparisonTest, ClassesNameOnlyTheDifferencesTheirReasonsExplain) {
    // Designed at 120 DPI: ClientHeight 3948 twips are 329 pixels at 12 twips a pixel, 263.2 at 15.
    const std::string pixelForm = "Begin VB.Form F\n ClientHeight = 3948\n ScaleMode = 3 'Pixel\n";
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
        ASSERT_EQ(tally.ByClass.size(), 1u);
        EXPECT_EQ(tally.ByClass.begin()->first, c.Class);
        EXPECT_EQ(tally.ByClass.begin()->second, 1);
    }
}

TEST(FormComparisonTest, AFormInTheRebuiltLayoutEqualsTheIdesFile) {
    Sources sources;
    sources.Frx["AllAbout.frx"] = FrxEntry("ICON");
    sources.Output["FAllAbout_FAllAbout_Icon.ico"] = "ICON";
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
    EXPECT_EQ(tally.Pairs, 12);
    EXPECT_EQ(tally.Equal, 12) << tally.Differences.front();
    EXPECT_EQ(tally.ByRule, (std::map<std::string, int>{{std::string(rule::kNameCase), 1},
                                                        {std::string(rule::kSameColour), 1},
                                                        {std::string(rule::kExportedPicture), 1}}));
    EXPECT_EQ(tally.Extra, 0);
}

TEST(FormComparisonTest, EveryRuleAndClassHasItsReason) {
    for (const std::string_view name :
         {rule::kNameCase, rule::kSameNumber, rule::kSameColour, rule::kExportedPicture, difference::kDesignDpiScale,
          difference::kEmptyPicture, difference::kFontWeight, difference::kDesignDpiFontSize,
          difference::kFrxNotInCorpus, difference::kUserControlAttribute, difference::kMissing, difference::kDifferent})
        EXPECT_NE(ReasonOf(name), "(no reason recorded)") << name;
}

TEST(FormComparisonTest, TalliesAddUp) {
    PairTally all = Compare("Begin VB.Form F\n A = 1\n B = 2\nEnd\n", "Begin VB.Form F\n A = 1.0\n C = 3\nEnd\n");
    all.Add(Compare("Begin VB.Form F\n A = 1\nEnd\n", "Begin VB.Form F\n A = 1\nEnd\n"));
    EXPECT_EQ(all.Pairs, 3);
    EXPECT_EQ(all.Exact, 1);
    EXPECT_EQ(all.Equal, 2);
    EXPECT_EQ(all.ByRule.at(std::string(rule::kSameNumber)), 1);
    EXPECT_EQ(all.ByClass.at(std::string(difference::kMissing)), 1);
    EXPECT_EQ(all.Differences.size(), 1u);
    EXPECT_EQ(all.Extra, 1);
}

}  // namespace
