// The reader of event handlers that the corpus handlers test compares with: which procedures of a
// form-kind file are handlers and of which object, their parameters as compared, and the
// comparison of two files' handlers.
#include <gtest/gtest.h>

#include "tests/corpus/EventHandlers.h"
#include "tests/corpus/FormFile.h"

using namespace testcorpus;

namespace {

// The sample is a form file with CR LF line ends, its control tree followed by its code. The tree
// nests a control inside an external tab and a menu inside a menu, and holds a control of Project1
// named Gauge. Each procedure in the code is chosen either to be read as a handler or to be passed
// over, and one header is continued with " _" onto the next line.
constexpr std::string_view kForm =
    "VERSION 5.00\r\n"
    "Object = \"{BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0\"; \"TABCTL32.OCX\"\r\n"
    "Begin VB.Form frmMain \r\n"
    "   Begin TabDlg.SSTab tab \r\n"
    "      Begin VB.CommandButton cmd_Go \r\n"
    "         Index           =   0\r\n"
    "      End\r\n"
    "   End\r\n"
    "   Begin VB.CommandButton cmd \r\n"
    "   End\r\n"
    "   Begin Project1.Gauge gauge \r\n"
    "   End\r\n"
    "   Begin VB.Menu mnuFile \r\n"
    "      Begin VB.Menu mnuExit \r\n"
    "      End\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"frmMain\"\r\n"
    "Private WithEvents sysmenu As CSysMenu\r\n"
    "Dim WithEvents mSink As CSink\r\n"
    "Public mPlain As CSink\r\n"
    "Implements IUseFolder\r\n"
    "' Private Sub Form_Click()\r\n"
    "Private Sub Form_Load()\r\n"
    "End Sub\r\n"
    "Sub mnuExit_Click()\r\n"
    "End Sub\r\n"
    "Private Static Sub Form_Resize()\r\n"
    "End Sub\r\n"
    "Private Sub cmd_Go_Click(Index As Integer) ' the longest object name wins\r\n"
    "End Sub\r\n"
    "Private Sub tab_MouseDown(Button As Integer, Shift As Integer, _\r\n"
    "    X As Single, Y As Single)\r\n"
    "End Sub\r\n"
    "Private Sub sysmenu_MenuClick(sItem As String, ByVal ID As Long)\r\n"
    "End Sub\r\n"
    "Private Function IUseFolder_UseFolder(UserData As Variant, ByVal ItemList As Long) As Boolean\r\n"
    "End Function\r\n"
    "Private Sub InitRop(f As Boolean)\r\n"
    "End Sub\r\n"
    "Private Sub mPlain_Change()\r\n"
    "End Sub\r\n";

// The parameters are in their compared form: each is lower-cased with its blanks and ByVal
// dropped, and they are joined by commas, so "ByVal ID As Long" becomes "idaslong".
struct ExpectedHandler {
    std::string_view Object;
    std::string_view Event;
    std::string_view Compared;
    HandlerOwner Owner;
};

TEST(EventHandlerReaderTest, FindsTheHandlersOfTheFormItsControlsAndItsDeclaredObjects) {
    const FormFile form = ParseFormFile(kForm);
    ASSERT_TRUE(form.Problems.empty()) << form.Problems.front();
    // Gauge is named as a UserControl of Project1, so the tree gives the gauge the ProjectControl
    // kind.
    std::vector<HandlerObject> objects = TreeObjects(form.Root, "Project1", {"Gauge"});
    // The declared objects are appended after the tree's objects, as the corpus test appends them.
    // mPlain_Change is not among the expected handlers, so a plain declaration yields no object
    // for it.
    const auto declared = DeclaredObjects(CodeOf(kForm));
    objects.insert(objects.end(), declared.begin(), declared.end());
    const auto handlers = EventHandlers(CodeOf(kForm), FormObjectName(form, ".frm"), objects);

    // Not handlers: a comment, a procedure of no object, a variable declared without WithEvents.
    const ExpectedHandler expected[] = {
        {"Form", "Load", "", HandlerOwner::FormItself},
        {"mnuExit", "Click", "", HandlerOwner::Control},
        {"Form", "Resize", "", HandlerOwner::FormItself},
        {"cmd_Go", "Click", "indexasinteger", HandlerOwner::Control},
        {"tab", "MouseDown", "buttonasinteger,shiftasinteger,xassingle,yassingle", HandlerOwner::ExternalControl},
        {"sysmenu", "MenuClick", "sitemasstring,idaslong", HandlerOwner::WithEvents},
        {"IUseFolder", "UseFolder", "userdataasvariant,itemlistaslong", HandlerOwner::Implements},
    };
    // The size check guards the loop's index into expected; handlers come out in the order of the
    // code.
    ASSERT_EQ(handlers.size(), std::size(expected));
    for (std::size_t k = 0; k < handlers.size(); ++k) {
        SCOPED_TRACE(handlers[k].Header);
        // cmd_Go_Click splits into cmd_Go and Click rather than cmd and Go_Click, because both cmd
        // and cmd_Go are objects of the tree.
        EXPECT_EQ(handlers[k].Object, expected[k].Object);
        EXPECT_EQ(handlers[k].Event, expected[k].Event);
        EXPECT_EQ(handlers[k].ComparedParameters(), expected[k].Compared);
        EXPECT_EQ(handlers[k].Owner, expected[k].Owner);
    }
    // The continued header is kept on one line. The " _", the line break and the next line's
    // indent collapse into one blank, which gives "Shift As Integer, X As Single".
    EXPECT_EQ(handlers[4].Header,
              "Private Sub tab_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)");
}

TEST(EventHandlerReaderTest, TellsTheKindsOfObjects) {
    const FormFile form = ParseFormFile(kForm);
    // The project and control names here are in lower case, yet the gauge is still ProjectControl,
    // so both are compared without case.
    const auto objects = TreeObjects(form.Root, "project1", {"gauge"});
    const std::vector<std::pair<std::string, HandlerOwner>> expected = {
        {"tab", HandlerOwner::ExternalControl},  {"cmd_Go", HandlerOwner::Control},  {"cmd", HandlerOwner::Control},
        {"gauge", HandlerOwner::ProjectControl}, {"mnuFile", HandlerOwner::Control}, {"mnuExit", HandlerOwner::Control},
    };
    // The objects come in the file's order, each parent before its children: cmd_Go follows tab,
    // and mnuExit follows mnuFile. The root form itself is not listed.
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        EXPECT_EQ(objects[k].Name, expected[k].first);
        EXPECT_EQ(objects[k].Owner, expected[k].second) << objects[k].Name;
    }
    // Another project's control of the same name is an external one.
    EXPECT_EQ(TreeObjects(form.Root, "Other", {"Gauge"})[3].Owner, HandlerOwner::ExternalControl);

    // Only the root's kind is set in each file. The extensions' case varies (".FRM", ".Dob")
    // without changing the name.
    const struct {
        std::string_view Root;
        std::string_view Extension;
        std::string_view Name;
    } forms[] = {
        {"VB.Form", ".frm", "Form"},
        {"VB.MDIForm", ".FRM", "MDIForm"},
        {"VB.UserControl", ".ctl", "UserControl"},
        {"VB.PropertyPage", ".pag", "PropertyPage"},
        {"VB.UserDocument", ".Dob", "UserDocument"},
    };
    for (const auto& kind : forms) {
        FormFile file;
        file.Root.Kind = std::string(kind.Root);
        EXPECT_EQ(FormObjectName(file, kind.Extension), kind.Name);
    }
}

// A rebuilt file may open a stub with "Proc" and close it with "End Proc", and names a numbered
// stub <object>_Event<digits> with "( )". Of the six procedures, four are handlers: Form_Load,
// sysmenu_Event1, tab_Event17 and ocx_Event2. Proc is no object, and cmd_Event carries no number
// while cmd is not among the objects.
TEST(EventHandlerReaderTest, ReadsTheStubsOfTheRebuiltFiles) {
    constexpr std::string_view kRebuilt =
        "Attribute VB_Name = \"frmMain\"\r\n"
        "Private Sub Form_Load()\r\n"
        "End Sub\r\n"
        "Sub sysmenu_Event1( )\r\n"
        "End Sub\r\n"
        "Proc tab_Event17( )\r\n"
        "End Proc\r\n"
        "Proc ocx_Event2( )\r\n"
        "End Proc\r\n"
        "Private Sub Proc_h404144( )\r\n"
        "End Sub\r\n"
        "Private Sub cmd_Event( )\r\n"
        "End Sub\r\n";
    // The objects are given directly, not read from a tree: only tab and sysmenu.
    const std::vector<HandlerObject> objects = {{"tab", HandlerOwner::ExternalControl},
                                                {"sysmenu", HandlerOwner::WithEvents}};
    const auto handlers = EventHandlers(CodeOf(kRebuilt), "Form", objects);
    ASSERT_EQ(handlers.size(), 4u);
    EXPECT_EQ(handlers[1].Name(), "sysmenu_Event1");
    EXPECT_EQ(handlers[1].Owner, HandlerOwner::WithEvents);
    // The "( )" of a stub compares as an empty parameter list.
    EXPECT_EQ(handlers[1].ComparedParameters(), "");
    EXPECT_EQ(handlers[2].Owner, HandlerOwner::ExternalControl);
    // A numbered stub of an object the file names nowhere else is still a handler.
    EXPECT_EQ(handlers[3].Object, "ocx");
    EXPECT_EQ(handlers[3].Owner, HandlerOwner::Numbered);

    // NumberedObject keeps the part before "_Event" followed by digits, so "a_b_Event12" gives
    // "a_b". It gives "" when the digits are absent, the object is empty, "event" is in lower
    // case, or the name is an ordinary handler's.
    const std::pair<std::string_view, std::string_view> numbered[] = {
        {"sysmenu_Event1", "sysmenu"},
        {"a_b_Event12", "a_b"},
        {"cmd_Event", ""},
        {"_Event1", ""},
        {"Form_Load", ""},
        {"x_event1", ""},
    };
    for (const auto& [name, object] : numbered) EXPECT_EQ(NumberedObject(name), object) << name;
    // A file that ends with its control tree has no code.
    EXPECT_TRUE(CodeOf("VERSION 5.00\r\nBegin VB.Form f\r\nEnd\r\n").empty());
}

// Only the exact spelling is accepted: "Private Sub", "()" with no blank inside, "As" capitalised,
// ", " between parameters, single blanks, no blank before ")", and a type on every parameter.
TEST(EventHandlerReaderTest, KnowsTheHeaderTheIdeWrites) {
    const struct {
        std::string_view Header;
        bool AsTheIde;
    } headers[] = {
        {"Private Sub Form_Load()", true},
        {"Private Sub Form_QueryUnload(Cancel As Integer, UnloadMode As Integer)", true},
        {"Private Sub cmd_Click(Index As Integer)", true},
        {"Private Sub Form_Load( )", false},
        {"Sub Form_Load()", false},
        {"Public Sub Form_Load()", false},
        {"Private Sub cmd_Click(Index as Integer)", false},
        {"Private Sub Form_QueryUnload(Cancel As Integer,UnloadMode As Integer)", false},
        {"Private Sub Form_Unload(Cancel  As Integer)", false},
        {"Private Sub Form_Unload(Cancel As Integer )", false},
        {"Private Sub Form_Unload(Cancel)", false},
    };
    // cmd is given so that cmd_Click counts as a handler. Form handlers need no object, since
    // "Form" is passed as the form's name.
    const std::vector<HandlerObject> objects = {{"cmd", HandlerOwner::Control}};
    for (const auto& [header, asTheIde] : headers) {
        // Each header is read as a one-line file after an Attribute line, with no End line.
        const auto handlers =
            EventHandlers("Attribute VB_Name = \"f\"\r\n" + std::string(header) + "\r\n", "Form", objects);
        ASSERT_EQ(handlers.size(), 1u) << header;
        EXPECT_EQ(HasTheHeaderTheIdeWrites(handlers[0]), asTheIde) << header;
    }
    // Numbered stubs and handlers of external controls are not the IDE's.
    const auto stub = EventHandlers("Proc ocx_Event2( )\r\n", "Form", {});
    ASSERT_EQ(stub.size(), 1u);
    EXPECT_TRUE(HasTheHeaderTheIdeWrites(stub[0]));
}

// No objects are passed, so only the Form procedures and the numbered ocx stubs are handlers, and
// Helper is not one. The closer is the first line that is an End statement by itself: "If x Then
// End" does not close Form_Load. ocx_Event2 opens with Proc but closes with End Sub, so it is not
// closed as opened. Form_Resize meets the next header before any End, and Form_Click meets the end
// of the text, so both get an empty closer.
TEST(EventHandlerReaderTest, FindsTheEndStatementThatClosesEachHandler) {
    constexpr std::string_view kCode =
        "Private Sub Form_Load()\r\n"
        "    If x Then End\r\n"
        "End Sub\r\n"
        "Proc ocx_Event1( )\r\n"
        "End Proc\r\n"
        "Proc ocx_Event2( )\r\n"
        "End Sub\r\n"
        "Private Function Form_Paint()\r\n"
        "End Function\r\n"
        "Private Sub Form_Resize()\r\n"
        "Private Sub Helper()\r\n"
        "End Sub\r\n"
        "Private Sub Form_Click()\r\n";
    const struct {
        std::string_view Name;
        std::string_view Closer;
        bool ClosedAsOpened;
    } expected[] = {
        {"Form_Load", "End Sub", true},       {"ocx_Event1", "End Proc", true}, {"ocx_Event2", "End Sub", false},
        {"Form_Paint", "End Function", true}, {"Form_Resize", "", false},       {"Form_Click", "", false},
    };
    const auto handlers = EventHandlers(kCode, "Form", {});
    ASSERT_EQ(handlers.size(), std::size(expected));
    for (std::size_t k = 0; k < handlers.size(); ++k) {
        EXPECT_EQ(handlers[k].Name(), expected[k].Name);
        EXPECT_EQ(handlers[k].Closer, expected[k].Closer) << expected[k].Name;
        EXPECT_EQ(handlers[k].IsClosedAsOpened(), expected[k].ClosedAsOpened) << expected[k].Name;
    }
}

// Builds a Control handler in EventHandler's member order, with "Sub" and "End Sub" as its last
// two members.
EventHandler Handler(std::string object, std::string event, std::vector<std::string> parameters) {
    return {std::move(object), std::move(event), std::move(parameters), HandlerOwner::Control, "", "Sub", "End Sub"};
}

// Form/UNLOAD pairs with Form/Unload because names are compared without case. ByRef, doubled
// blanks and the case of x and X drop out of the parameters, as does ByVal on tvw_Expand. That
// gives three matches: Form_Unload, cmdGo_MouseUp and tvw_Expand. Key against KeyAscii pairs by
// name but differs in parameters.
TEST(EventHandlerReaderTest, ComparesNamesWithoutCaseAndParametersWithoutBlanksAndPassing) {
    const std::vector<EventHandler> original = {
        Handler("Form", "Unload", {"Cancel As Integer"}),
        Handler("cmdGo", "MouseUp", {"Button As Integer", "Shift As Integer", "x As Single", "y As Single"}),
        Handler("tvw", "Expand", {"ByVal Node As Node"}),
        Handler("Form", "KeyPress", {"Key As Integer"}),
        Handler("lst", "Click", {}),
    };
    const std::vector<EventHandler> rebuilt = {
        Handler("form", "UNLOAD", {"ByRef  Cancel  As Integer"}),
        Handler("cmdGo", "MouseUp", {"Button As Integer", "Shift As Integer", "X As Single", "Y As Single"}),
        Handler("tvw", "Expand", {"Node As Node"}),
        Handler("Form", "KeyPress", {"KeyAscii As Integer"}),
        Handler("lst", "DblClick", {}),
        Handler("Form", "Unload", {"Cancel As Integer"}),
    };
    const HandlerComparison comparison = CompareHandlers(original, rebuilt);
    ASSERT_EQ(comparison.Matched.size(), 3u);
    ASSERT_EQ(comparison.ParametersDiffer.size(), 1u);
    EXPECT_EQ(comparison.ParametersDiffer[0].second.Parameters[0], "KeyAscii As Integer");
    // lst_Click finds no rebuilt handler of that name, since DblClick is another event.
    ASSERT_EQ(comparison.Missing.size(), 1u);
    EXPECT_EQ(comparison.Missing[0].Name(), "lst_Click");
    // A second rebuilt handler of one name is an extra one.
    ASSERT_EQ(comparison.Extra.size(), 2u);
    EXPECT_EQ(comparison.Extra[0].Name(), "lst_DblClick");
    EXPECT_EQ(comparison.Extra[1].Name(), "Form_Unload");
}

}  // namespace
