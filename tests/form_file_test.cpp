// The reader of VB6 form files that the corpus forms test compares with: the tree, property
// values as the IDE reads them, sub-blocks, .frx references, and the lines that break the layout.
#include <gtest/gtest.h>

#include "tests/corpus/FormFile.h"

using namespace testcorpus;

namespace {

// A form as the IDE saves it, CR LF, with an array of Labels in a Frame, a menu tree, an external
// control with a nested sub-block, and code after the tree.
constexpr std::string_view kForm =
    "VERSION 5.00\r\n"
    "Object = \"{BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0\"; \"TABCTL32.OCX\"\r\n"
    "Begin VB.Form frmMain \r\n"
    "   BorderStyle     =   1  'Fixed Single\r\n"
    "   Caption         =   \"Say \"\"hi\"\" 'now'\"\r\n"
    "   ClientHeight    =   5640\r\n"
    "   BeginProperty Font \r\n"
    "      Name            =   \"MS Sans Serif\"\r\n"
    "      Size            =   8.25\r\n"
    "      Underline       =   0   'False\r\n"
    "   EndProperty\r\n"
    "   Icon            =   \"Main.frx\":0000\r\n"
    "   Begin TabDlg.SSTab tab \r\n"
    "      Tab(0).Control(0)=   \"lbl(0)\"\r\n"
    "      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} \r\n"
    "         Name            =   \"Arial\"\r\n"
    "      EndProperty\r\n"
    "      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} \r\n"
    "         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} \r\n"
    "            Text            =   \"Ready\"\r\n"
    "         EndProperty\r\n"
    "      EndProperty\r\n"
    "   End\r\n"
    "   Begin VB.Frame fra \r\n"
    "      Begin VB.Label lbl \r\n"
    "         Caption         =   \"First\"\r\n"
    "         Index           =   3\r\n"
    "      End\r\n"
    "      Begin VB.Label lbl \r\n"
    "         Index           =   0\r\n"
    "         Caption         =   $\"Main.frx\":0A1F\r\n"
    "      End\r\n"
    "   End\r\n"
    "   Begin VB.Menu mnuFile \r\n"
    "      Caption         =   \"&File\"\r\n"
    "      Begin VB.Menu mnuExit \r\n"
    "         Caption         =   \"E&xit\"\r\n"
    "      End\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"frmMain\"\r\n"
    "Private Sub Form_Load()\r\n"
    "End Sub\r\n";

TEST(FormFileTest, ReadsTheTreeInFileOrderWithArraysAndMenus) {
    const FormFile file = ParseFormFile(kForm);
    EXPECT_TRUE(file.Problems.empty()) << file.Problems.front();
    EXPECT_EQ(file.Version, "5.00");
    EXPECT_EQ(file.Objects,
              std::vector<std::string>{"\"{BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0\"; \"TABCTL32.OCX\""});
    ASSERT_TRUE(file.HasRoot);
    EXPECT_EQ(file.Root.Kind, "VB.Form");
    EXPECT_EQ(file.Root.Name, "frmMain");
    ASSERT_EQ(file.Root.Children.size(), 3u);
    const FormNode& tab = file.Root.Children[0];
    EXPECT_EQ(tab.Kind, "TabDlg.SSTab");
    const FormNode& frame = file.Root.Children[1];
    ASSERT_EQ(frame.Children.size(), 2u);
    EXPECT_EQ(frame.Children[0].Key(), "lbl(3)");  // Index after another property still keys the node
    EXPECT_EQ(frame.Children[1].Key(), "lbl(0)");
    const FormNode& menu = file.Root.Children[2];
    EXPECT_TRUE(menu.IsMenu());
    ASSERT_EQ(menu.Children.size(), 1u);
    EXPECT_EQ(menu.Children[0].Key(), "mnuExit");
    EXPECT_TRUE(menu.Children[0].IsMenu());
}

TEST(FormFileTest, ReadsValuesAsTheIdeDoes) {
    const FormFile file = ParseFormFile(kForm);
    const FormNode& root = file.Root;
    struct Case {
        const FormNode& Node;
        std::string_view Property;
        FormValue::Kind Type;
        std::string_view Text;
    };
    const FormNode& tab = root.Children[0];
    const FormNode& label = root.Children[1].Children[1];
    const Case cases[] = {
        {root, "BorderStyle", FormValue::Kind::Plain, "1"},             // comment dropped
        {root, "Caption", FormValue::Kind::Text, "Say \"hi\" 'now'"},   // "" and ' inside a text
        {root, "ClientHeight", FormValue::Kind::Plain, "5640"},         //
        {root, "Font.Name", FormValue::Kind::Text, "MS Sans Serif"},    // sub-block
        {root, "Font.Size", FormValue::Kind::Plain, "8.25"},            //
        {root, "Font.Underline", FormValue::Kind::Plain, "0"},          //
        {root, "Icon", FormValue::Kind::FrxReference, "Main.frx"},      // picture in the .frx
        {tab, "Tab(0).Control(0)", FormValue::Kind::Text, "lbl(0)"},    // name with parentheses
        {tab, "Font.Name", FormValue::Kind::Text, "Arial"},             // sub-block with a GUID
        {tab, "Panels.Panel1.Text", FormValue::Kind::Text, "Ready"},    // nested sub-blocks
        {label, "Caption", FormValue::Kind::FrxReference, "Main.frx"},  // text in the .frx
        {root.Children[2], "Caption", FormValue::Kind::Text, "&File"},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Property));
        const FormValue* value = c.Node.FindExact(c.Property);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Type, c.Type);
        EXPECT_EQ(value->Text, c.Text);
    }
    EXPECT_EQ(root.FindExact("Icon")->FrxOffset, 0u);
    EXPECT_FALSE(root.FindExact("Icon")->FrxHoldsText);
    EXPECT_EQ(label.FindExact("Caption")->FrxOffset, 0xA1Fu);
    EXPECT_TRUE(label.FindExact("Caption")->FrxHoldsText);
    EXPECT_EQ(root.FindExact("BorderStyle")->Written, "1  'Fixed Single");
    // Names are found without regard to case, as the IDE reads them; FindExact keeps the case.
    EXPECT_EQ(root.Find("font.name"), root.FindExact("Font.Name"));
    EXPECT_EQ(root.FindExact("font.name"), nullptr);
    // The code after the tree is not read as properties.
    EXPECT_EQ(root.Find("Attribute VB_Name"), nullptr);
}

TEST(FormFileTest, ReadsLfLinesAndTheRebuiltLayout) {
    // The rebuilt file's own layout: no blank after the name, 3 blanks after "=" at form level,
    // sub-lines padded to 17, a Scale line with its remark.
    const FormFile file = ParseFormFile(
        "VERSION 5.00\n"
        "Begin VB.MDIForm Main\n"
        "    ScaleHeight     =   0.000   '(Value set by user)\n"
        "    BeginProperty Font\n"
        "       CharSet          =   0\n"
        "    EndProperty\n"
        "   AutoShowChildren =   0   'False\n"
        "End\n");
    EXPECT_TRUE(file.Problems.empty());
    EXPECT_EQ(file.Root.Kind, "VB.MDIForm");
    EXPECT_EQ(file.Root.Name, "Main");
    EXPECT_EQ(file.Root.FindExact("ScaleHeight")->Text, "0.000");
    EXPECT_EQ(file.Root.FindExact("Font.CharSet")->Text, "0");
    EXPECT_EQ(file.Root.FindExact("AutoShowChildren")->Text, "0");
}

TEST(FormFileTest, NamesTheLinesThatBreakTheLayout) {
    const struct {
        std::string_view Bytes;
        std::string_view Problem;
    } cases[] = {
        {"Begin VB.Form F\nEnd\n", "Begin before the VERSION line"},
        {"VERSION 5.00\nBegin VB.Form F\n", "the tree is not closed"},
        {"VERSION 5.00\nEnd\n", "End without Begin"},
        {"VERSION 5.00\nBegin VB.Form F\nEndProperty\nEnd\n", "EndProperty without BeginProperty"},
        {"VERSION 5.00\nBegin VB.Form F\nBeginProperty Font\nEnd\n", "End inside a BeginProperty block"},
        {"VERSION 5.00\nBegin VB.Form F\nCaption = \"open\nEnd\n", "a text without its closing quote"},
        {"VERSION 5.00\nBegin VB.Form F\nBegin VB.Label\nEnd\nEnd\n", "Begin without kind and name"},
        {"VERSION 5.00\nBegin VB.Form F\nnonsense\nEnd\n", "a line outside the layout: nonsense"},
        {"VERSION 5.00\n", "no Begin line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Bytes));
        const FormFile file = ParseFormFile(c.Bytes);
        ASSERT_FALSE(file.Problems.empty());
        EXPECT_NE(file.Problems.front().find(c.Problem), std::string::npos) << file.Problems.front();
    }
}

}  // namespace
