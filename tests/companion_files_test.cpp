// The companion file of a rebuilt form-kind file: its name beside the form file, its entries as
// the target holds the values (pictures, an empty picture, List and ItemData, a multi-line Text),
// the property lines that name them, and hostile values that end the run with the reader's error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sourcefiles/CompanionFiles.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/corpus/FrxEntries.h"
#include "tests/support/ButtonFixtures.h"
#include "tests/support/ListFixtures.h"
#include "tests/support/PictureControlFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;
using namespace testsupport::prop;

namespace {

using Lines = std::vector<std::string>;

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The line of the form file that starts with the property's name at the given indent.
std::string LineOf(const Lines& frm, const std::string& start) {
    for (const std::string& line : frm)
        if (line.starts_with(start)) return line;
    return "(no line " + start + ")";
}

// The bytes of the companion file from an entry's start, as long as the value the target holds.
std::string EntryBytes(const std::string& companion, const std::string& line, std::size_t size) {
    const auto entry = EntryOf(line);
    if (!entry) return "(no entry named: " + line + ")";
    if (entry->Offset > companion.size()) return "(past the file: " + line + ")";
    return companion.substr(entry->Offset, size);
}

TEST(CompanionFiles, EachFormKindNamesItsFileAndEachEntryItsOffset) {
    const struct {
        const char* Source;
        const char* Companion;
    } names[] = {{"Form1.frm", "Form1.frx"},
                 {"ctlGrid.ctl", "ctlGrid.ctx"},
                 {"ppgOne.pag", "ppgOne.pgx"},
                 {"docOne.dob", "docOne.dox"},
                 {"deMain.Dsr", "deMain.dsx"},
                 {"modMain.bas", ""},
                 {"clsOne.cls", ""},
                 {".frm", ""},
                 {"Form1.FRM", ""}};
    for (const auto& name : names) EXPECT_EQ(redere6::CompanionFileName(name.Source), name.Companion) << name.Source;
    EXPECT_EQ(redere6::EntryReference("Form1.frx", 0), "\"Form1.frx\":0000");
    EXPECT_EQ(redere6::EntryReference("Form1.frx", 0xA8A), "\"Form1.frx\":0A8A");
    EXPECT_EQ(redere6::EntryReference("Form1.frx", 0x1AF2FC), "\"Form1.frx\":1AF2FC");
}

TEST(CompanionFiles, ATextEntryCountsItsBytesInAByteOrPast254InAWord) {
    EXPECT_EQ(Bytes(redere6::CompanionTextEntry("")), std::string(1, '\0'));
    EXPECT_EQ(Bytes(redere6::CompanionTextEntry("a\r\nb")),
              "\x04"
              "a\r\nb");
    const std::string longest(254, 'x');
    EXPECT_EQ(Bytes(redere6::CompanionTextEntry(longest)), "\xFE" + longest);
    const std::string longer(300, 'y');
    EXPECT_EQ(Bytes(redere6::CompanionTextEntry(longer)), std::string("\xFF\x2C\x01", 3) + longer);
}

// A picture given as bytes (a library program's) is kept as the target keeps a picture value, and
// the empty one as the IDE's (None).
TEST(CompanionFiles, APictureEntryIsLaidOutAsTheTargetKeepsAPicture) {
    for (const std::vector<uint8_t>& picture : {TinyBitmap(), TinyIcon(), std::vector<uint8_t>{}}) {
        SCOPED_TRACE(picture.size());
        EXPECT_EQ(Bytes(redere6::CompanionPictureEntry(picture)), Bytes(PictureValueBytes(picture)));
    }
    const auto none = redere6::EmptyPictureEntry();
    EXPECT_EQ(Bytes(redere6::CompanionPictureEntry({})), Bytes(std::vector<uint8_t>(none.begin(), none.end())));
}

// A ComboBox and a ListBox: each picture, List and ItemData line names an entry that holds the
// value's bytes as the target holds them, an empty list and an empty picture included.
TEST(CompanionFiles, ListsAndPicturesAreEntriesOfTheirOwnBytes) {
    const PropertyItem list = List(comboid::List, {"Red", "Blue \"sky\""});
    const PropertyItem itemData = List(comboid::ItemData, {"7", "-8"});
    const PropertyItem dragIcon = Picture(comboid::DragIcon, TinyIcon());
    const PropertyItem emptyList = List(listboxid::List, {});
    const PropertyItem emptyPicture = Picture(listboxid::MouseIcon, {});
    const auto run = testrun::Extract(
        ListFormTargetSpec({
            {.name = "cboPick", .kind = controlkind::ComboBox, .properties = {list, dragIcon, itemData}},
            {.name = "lstNone", .kind = controlkind::ListBox, .properties = {emptyList, emptyPicture}},
        }),
        "ListKinds.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    ASSERT_TRUE(run.Files.contains("frmLists.frx"));
    const std::string& frx = run.Files.at("frmLists.frx");
    const Lines frm = TextLines(run.Files.at("frmLists.frm"));
    const struct {
        const char* Start;
        const PropertyItem& Value;
    } cases[] = {
        {"       List            =   \"frmLists.frx\":", list},
        {"       ItemData        =   \"frmLists.frx\":", itemData},
        {"       DragIcon        =   \"frmLists.frx\":", dragIcon},
        {"        List            =  \"frmLists.frx\":", emptyList},
        {"        MouseIcon       =  \"frmLists.frx\":", emptyPicture},
    };
    std::size_t entries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        const std::string line = LineOf(frm, c.Start);
        EXPECT_EQ(EntryBytes(frx, line, c.Value.value.size()), Bytes(c.Value.value));
        entries += c.Value.value.size();
    }
    // Nothing else is kept: the file is the form's icon (None), then these entries, one after the other.
    EXPECT_EQ(frx.substr(0, 12), Bytes({8, 0, 0, 0, 'l', 't', 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frx.size(), 12 + entries);
    const auto listed = testcorpus::FrxList(frx, EntryOf(LineOf(frm, "       List            =   ")).value().Offset);
    EXPECT_EQ(listed, (std::vector<std::string>{"Red", "Blue \"sky\""}));
    // The list's items are no longer written one line each.
    EXPECT_EQ(std::count_if(frm.begin(), frm.end(),
                            [](const std::string& line) { return line.find("\"Red\"") != line.npos; }),
              0);
    // The icon is still exported for the Image Pool.
    EXPECT_EQ(run.Files.at("frmLists_cboPick[DRAGICON(-1)].ico"), Bytes(TinyIcon()));
}

// A multi-line TextBox's Text is a counted entry of the companion file; a one-line TextBox keeps
// its Text on its line.
TEST(CompanionFiles, AMultiLineTextIsAnEntryAndAOneLineTextStaysOnItsLine) {
    const auto run = testrun::Extract(
        ButtonFormTarget({
            {.name = "txtNotes", .kind = controlkind::TextBox, .properties = {Text(11, "first\r\nsecond"), Flag(23)}},
            {.name = "txtName", .kind = controlkind::TextBox, .properties = {Text(11, "one")}},
        }),
        "Buttons.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    ASSERT_TRUE(run.Files.contains("frmButtons.frx"));
    const std::string& frx = run.Files.at("frmButtons.frx");
    const Lines frm = TextLines(run.Files.at("frmButtons.frm"));
    const std::string notes = LineOf(frm, "        Text            =  \"frmButtons.frx\":");
    ASSERT_TRUE(EntryOf(notes).has_value()) << notes;
    EXPECT_EQ(testcorpus::FrxText(frx, EntryOf(notes)->Offset), "first\r\nsecond");
    EXPECT_EQ(frx.substr(12),
              "\x0D"
              "first\r\nsecond");
    EXPECT_NE(std::find(frm.begin(), frm.end(), "        Text            =  \"one\""), frm.end());
}

// Entries kept as the target holds them (lists, pictures) and entries built for the file (the
// texts of multi-line TextBoxes) alternate many times in one file: each reference names its own
// bytes, and the file is the icon (None) and then every entry in the order the controls were read.
TEST(CompanionFiles, EntriesTakenAndEntriesBuiltFollowOneAnotherInReadingOrder) {
    std::vector<ControlSpec> controls;
    std::string expected = Bytes({8, 0, 0, 0, 'l', 't', 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i);
        const PropertyItem list = List(comboid::List, {"item " + n, std::string(static_cast<std::size_t>(i), 'x')});
        const PropertyItem icon = Picture(comboid::DragIcon, TinyIcon());
        controls.push_back({.name = "cbo" + n, .kind = controlkind::ComboBox, .properties = {list, icon}});
        const std::string text =
            "line " + n + "\r\n" + std::string(static_cast<std::size_t>(10 * i), static_cast<char>('a' + i % 26));
        controls.push_back({.name = "txt" + n, .kind = controlkind::TextBox, .properties = {Text(11, text), Flag(23)}});
        expected += Bytes(list.value) + Bytes(icon.value) + Bytes(redere6::CompanionTextEntry(text));
    }
    const auto run = testrun::Extract(ListFormTargetSpec(controls), "ListKinds.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    ASSERT_TRUE(run.Files.contains("frmLists.frx"));
    const std::string& frx = run.Files.at("frmLists.frx");
    EXPECT_EQ(frx, expected);
    const Lines frm = TextLines(run.Files.at("frmLists.frm"));
    std::size_t texts = 0;
    for (const std::string& line : frm) {
        if (!line.starts_with("        Text            =  \"frmLists.frx\":")) continue;
        ASSERT_TRUE(EntryOf(line).has_value()) << line;
        const std::string n = std::to_string(texts++);
        const auto text = testcorpus::FrxText(frx, EntryOf(line)->Offset);
        ASSERT_TRUE(text.has_value()) << line;
        EXPECT_TRUE(text->starts_with("line " + n + "\r\n")) << line;
    }
    EXPECT_EQ(texts, 24u);
}

// An OLE container's embedded object is an entry of the companion file, the value's bytes as the
// target holds them (its lengths, then the object), named by the OleObjectBlob line; a control
// that keeps no object has no line and no entry. The object's own file stays for Object Details.
TEST(CompanionFiles, AnOleObjectIsAnEntryOfItsOwnBytes) {
    const std::vector<uint8_t> first{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<uint8_t> second{0xD0, 0xCF, 0x11, 0xE0};
    const PropertyItem firstData = OleObjectData(first, 4);
    const PropertyItem secondData = OleObjectData(second);
    const auto ole = [](const char* name, std::vector<PropertyItem> items) {
        return ControlSpec{.name = name, .kind = picturekind::Ole, .properties = std::move(items)};
    };
    // An item linked from a document keeps no object in the form.
    const auto run =
        testrun::Extract(OneFormTargetSpec({ole("oleFirst", {Text(17, "Paint.Picture"), firstData, Flag(47)}),
                                            ole("oleLinked", {Text(17, "Excel.Sheet"), Text(19, "C:\\a.xls"),
                                                              Text(20, "R1C1"), Raw(45, {}), Flag(47)}),
                                            ole("oleSecond", {Text(17, "Paint.Picture"), secondData})}),
                         "OleKinds.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    ASSERT_TRUE(run.Files.contains("frmOne.frx"));
    const std::string& frx = run.Files.at("frmOne.frx");
    const Lines frm = TextLines(run.Files.at("frmOne.frm"));
    Lines blobLines;
    for (const std::string& line : frm)
        if (line.find("OleObjectBlob") != std::string::npos) blobLines.push_back(line);
    ASSERT_EQ(blobLines.size(), 2u);
    EXPECT_EQ(WithoutEntryOffset(blobLines[0]), "        OleObjectBlob   =  \"frmOne.frx\":@");
    EXPECT_EQ(EntryBytes(frx, blobLines[0], firstData.value.size()), Bytes(firstData.value));
    EXPECT_EQ(EntryBytes(frx, blobLines[1], secondData.value.size()), Bytes(secondData.value));
    EXPECT_EQ(testcorpus::FrxOleObject(frx, EntryOf(blobLines[0])->Offset).value_or("(no object)"), Bytes(first));
    // The form's icon (None), then the two objects, one after the other.
    EXPECT_EQ(EntryOf(blobLines[0])->Offset, 12u);
    EXPECT_EQ(frx.size(), 12 + firstData.value.size() + secondData.value.size());
    EXPECT_EQ(run.Files.at("frmOne_oleFirst[-1].blb"), Bytes(first));
}

// A form whose stream holds no Icon has the icon (None): its line names an empty picture entry.
// The default icon is no entry, and a form without entries has no companion file.
TEST(CompanionFiles, AFormWithoutIconHasTheIconNoneAndTheDefaultIconNoEntry) {
    const auto none = testrun::Extract(
        ListFormTargetSpec({{.name = "cboPlain", .kind = controlkind::ComboBox, .properties = {Word(19, 3)}}}),
        "ListKinds.exe");
    ASSERT_EQ(none.Status, 0) << none.Window.Error.Text;
    EXPECT_EQ(LineOf(TextLines(none.Files.at("frmLists.frm")), "    Icon"),
              "    Icon            =   \"frmLists.frx\":0000");
    EXPECT_EQ(none.Files.at("frmLists.frx"), Bytes({8, 0, 0, 0, 'l', 't', 0, 0, 0, 0, 0, 0}));

    TargetSpec spec = ListFormTargetSpec({});
    spec.guiForms.front().stream->properties.push_back(DefaultIcon(35));
    const auto defaultIcon = testrun::Extract(spec, "ListKinds.exe");
    ASSERT_EQ(defaultIcon.Status, 0) << defaultIcon.Window.Error.Text;
    EXPECT_EQ(LineOf(TextLines(defaultIcon.Files.at("frmLists.frm")), "    Icon"), "(no line     Icon)");
    EXPECT_FALSE(defaultIcon.Files.contains("frmLists.frx"));
}

// Of the other form kinds only the MDIForm has an Icon: without one in its stream it has the icon
// (None) as a Form has; a UserControl, PropertyPage or UserDocument writes no Icon line at all.
TEST(CompanionFiles, AnMdiFormWithoutIconHasTheIconNoneAndTheKindsWithoutIconNoLine) {
    const struct {
        const char* Kind;
        uint8_t FormKind;
        uint32_t ObjectType;
        const char* Source;
        const char* Companion;
        bool IconNone;
    } cases[] = {
        {"MDIForm", formkind::MdiForm, objecttype::Form, "frmLists.frm", "frmLists.frx", true},
        {"UserControl", formkind::UserControl, objecttype::UserControl, "frmLists.ctl", "frmLists.ctx", false},
        {"PropertyPage", formkind::PropertyPage, objecttype::PropertyPage, "frmLists.pag", "frmLists.pgx", false},
        {"UserDocument", formkind::UserDocument, objecttype::UserDocument, "frmLists.dob", "frmLists.dox", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        TargetSpec spec = ListFormTargetSpec({});
        spec.guiForms.front().kind = c.FormKind;
        spec.guiForms.front().stream->properties.clear();
        spec.objects.front().typeFlags = c.ObjectType;
        const auto run = testrun::Extract(spec, "ListKinds.exe");
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        ASSERT_TRUE(run.Files.contains(c.Source));
        const std::string icon = LineOf(TextLines(run.Files.at(c.Source)), "    Icon");
        if (c.IconNone) {
            EXPECT_EQ(icon, "    Icon            =   \"" + std::string(c.Companion) + "\":0000");
            ASSERT_TRUE(run.Files.contains(c.Companion));
            EXPECT_EQ(run.Files.at(c.Companion), Bytes({8, 0, 0, 0, 'l', 't', 0, 0, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(icon, "(no line     Icon)");
            EXPECT_FALSE(run.Files.contains(c.Companion));
        }
    }
}

// A list or picture whose count or size runs past the file ends the run with the kind's
// run-time error, and every file written, the companion file of the entries before included,
// lies in the output folder.
TEST(CompanionFiles, HostileValuesEndWithTheReadersErrorAndNothingLeavesTheFolder) {
    const struct {
        const char* Name;
        std::vector<PropertyItem> Items;
        int Error;
    } cases[] = {
        {"a List of 65535 items",
         {Picture(comboid::DragIcon, TinyIcon()), Raw(comboid::ItemData, {0xFF, 0xFF, 0, 0, 1, 0, 'a'})},
         8093},
        {"a List item past the file", {Raw(comboid::List, {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 'a'})}, 8093},
        {"a picture past the file",
         {List(comboid::List, {"a"}), Picture(comboid::DragIcon, TinyIcon(), 0x7FFFFFFF)},
         8093},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = testrun::Extract(
            ListFormTargetSpec({{.name = "cboBad", .kind = controlkind::ComboBox, .properties = c.Items}}),
            "ListKinds.exe");
        EXPECT_EQ(run.Status, c.Error) << run.Window.Error.Text;
        for (const std::string& path : run.Written) EXPECT_TRUE(path.starts_with(run.Folder)) << path;
        for (const auto& [name, bytes] : run.Files) EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
}

}  // namespace
