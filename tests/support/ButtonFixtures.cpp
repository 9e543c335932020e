/*
 * Builds fixture target specs: five controls, each filling a long, gapped run of ascending
 * property numbers with Text, Word, Dword, Byte, Flag, Picture, Font, WideText and DataFormat
 * values. It also builds a form target that streams whatever controls it is given.
 * ButtonFormTarget wraps the controls in a form object and a module started through Sub Main, and
 * EveryButtonIdTarget hands it all five fixtures. The controls carry distinct array indexes, and
 * the frame nests a check box, so the stream holds a child control too.
 */
#include "tests/support/ButtonFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {

using namespace prop;

// The text box's property numbers climb from 1 to 56 with gaps, and the first argument of each
// helper is that number. It places its position at 4, as the command button does, while the check
// box, option button and frame place it at 5.
ControlSpec EveryIdTextBox() {
    // Text 11 holds a double quote and a CR LF pair inside one value, and Text 20 holds a vertical
    // bar. The Font sets only a name, size, italic and strikethrough; its other fields keep their
    // default member values, as designated initialization leaves them.
    return {.name = "txtEvery",
            .kind = controlkind::TextBox,
            .properties = {Word(1, 4),
                           Dword(2, 0x00FFFFC0),
                           Dword(3, 0x000000FF),
                           ControlPosition(4, {120, 240, 2400, 315}),
                           Flag(8),
                           Flag(9),
                           Byte(10, 3),
                           Text(11, "Say \"hi\"\r\nthere"),
                           Word(18, 5),
                           Flag(19),
                           Text(20, "Server|Topic"),
                           Text(21, "R2C2"),
                           Byte(22, 1),
                           Flag(23),
                           Byte(24, 2),
                           Flag(29),
                           Picture(30, TinyCursor()),
                           Word(31, 75),
                           Flag(32),
                           WideText(33, "tb"),
                           Text(34, "**"),
                           Flag(35),
                           Byte(36, 2),
                           Dword(37, 255),
                           Dword(38, 1001),
                           Byte(40, 2),
                           Text(41, "datOrders"),
                           Text(42, "Total"),
                           Picture(44, TinyIcon()),
                           Flag(45),
                           Font(46, {.name = "Courier New", .size = 100000, .italic = true, .strikethrough = true}),
                           Dword(47, 0x2A),
                           Flag(48),
                           Flag(50),
                           Text(51, "Type here"),
                           Flag(52),
                           Byte(53, 2),
                           Flag(54),
                           Text(55, "cmdOrders"),
                           DataFormat(56, {.type = 1, .subFormatType = 1, .format = "0.00"})},
            .arrayIndex = 4};
}

// The check box runs its numbers from 1 to 47. ControlPositionLong carries -10 and 32768, which
// lies one past the largest signed 16-bit value, 32767; every ControlPosition in these fixtures
// stays inside that range.
ControlSpec EveryIdCheckBox() {
    // Its five pictures come from five different picture helpers, more kinds than the text box's
    // two. Its DataFormat also sets the first day of week and first week of year, which the text
    // box leaves at defaults.
    return {.name = "chkEvery",
            .kind = controlkind::CheckBox,
            .properties = {Text(1, "&Remember me"),
                           Word(2, 0),
                           Dword(3, 0x00C0C0C0),
                           Dword(4, 0x00FF0000),
                           ControlPositionLong(5, {-10, 32768, 1800, 255}),
                           Flag(9),
                           Flag(10),
                           Byte(11, 99),
                           Word(18, 1),
                           Byte(19, 2),
                           Flag(21),
                           Picture(22, TinyIcon()),
                           Flag(23),
                           WideText(24, "chk"),
                           Byte(25, 1),
                           Dword(26, 77),
                           Text(28, "datUsers"),
                           Text(29, "Remember"),
                           Picture(31, TinyCursor()),
                           Font(32, {.name = "Arial", .size = 97500, .weight = 700, .underline = true}),
                           Dword(33, 0x100),
                           Flag(34),
                           Flag(36),
                           Text(37, "Keep me signed in"),
                           Picture(38, TinyBitmap()),
                           Picture(39, TinyGif()),
                           Picture(40, TinyJpeg()),
                           Flag(41),
                           Flag(42),
                           Dword(43, 0x00FF00FF),
                           Flag(44),
                           Flag(45),
                           Text(46, "Users"),
                           DataFormat(47, {.type = 4, .subFormatType = 8, .firstDayOfWeek = 2, .firstWeekOfYear = 1})},
            .arrayIndex = 0};
}

// The option button runs its numbers from 1 to 42. Pictures 35 to 37 use three more helpers, two
// of them metafile ones, and its Font sets a charset where the other fonts set weight or style.
ControlSpec EveryIdOptionButton() {
    // Value and Alignment are presence flags: a 0 byte behind them still sets them.
    return {.name = "optEvery",
            .kind = controlkind::OptionButton,
            .properties = {Text(1, "Option &A"),
                           Word(2, 1),
                           Dword(3, 0x00FFFFFF),
                           Dword(4, 0x00008000),
                           ControlPosition(5, {60, 30, 1500, 255}),
                           Flag(9),
                           Flag(10),
                           Byte(11, 1),
                           Word(18, 2),
                           Flag(19, 0),
                           Flag(21),
                           Picture(22, TinyCursor()),
                           Flag(23),
                           WideText(24, "opt"),
                           Flag(25, 0),
                           Dword(26, 5),
                           Picture(28, TinyIcon()),
                           Font(29, {.name = "Tahoma", .size = 80000, .charset = 204}),
                           Dword(30, 0xFF),
                           Flag(31),
                           Flag(33),
                           Text(34, "Pick A"),
                           Picture(35, TinyEnhancedMetafile()),
                           Picture(36, TinyMetafile()),
                           Picture(37, TinyIcon()),
                           Flag(38),
                           Flag(39),
                           Dword(40, 0x0000FF00),
                           Flag(41),
                           Flag(42)},
            .arrayIndex = 1};
}

// The command button also ends at 42 but has no second colour at 4 and starts its later block at
// 17, where the check box, option button and frame start at 18. Pictures 23 and 34 both use the
// bitmap helper.
ControlSpec EveryIdCommandButton() {
    return {.name = "cmdEvery",
            .kind = controlkind::CommandButton,
            .properties = {Text(1, "&OK"),
                           Word(2, 3),
                           Dword(3, 0x00E0E0E0),
                           ControlPosition(4, {100, 200, 1215, 375}),
                           Flag(8),
                           Flag(9),
                           Byte(10, 11),
                           Word(17, 4),
                           Flag(19),
                           Flag(20),
                           Flag(22),
                           Picture(23, TinyBitmap()),
                           Flag(24),
                           WideText(25, "cmd"),
                           Dword(27, 9),
                           Picture(28, TinyCursor()),
                           Font(29, {.name = "Verdana", .size = 120000, .weight = 700}),
                           Dword(30, 255),
                           Flag(31),
                           Flag(33),
                           Picture(34, TinyBitmap()),
                           Picture(35, TinyJpeg()),
                           Picture(36, TinyGif()),
                           Text(37, "Accept"),
                           Flag(38),
                           Dword(39, 0x00C0C0C0),
                           Flag(40),
                           Flag(41),
                           Flag(42)},
            .arrayIndex = 3};
}

// The frame runs its numbers from 1 to 34.
ControlSpec EveryIdFrame() {
    // The designated initializers follow ControlSpec's member order, as C++ requires, so .children
    // stands before .arrayIndex. The child sets neither an array index nor children and keeps the
    // defaults, with only a caption at 1 and a position at 5.
    return {.name = "fraEvery",
            .kind = controlkind::Frame,
            .properties = {Text(1, "Options"),
                           Word(2, 5),
                           Dword(3, 0x00F0F0F0),
                           Dword(4, 0x00800000),
                           ControlPosition(5, {120, 120, 4000, 2000}),
                           Flag(9),
                           Flag(10),
                           Byte(11, 2),
                           Word(18, 0),
                           Flag(20),
                           Picture(21, TinyIcon()),
                           WideText(22, "fra"),
                           Flag(24),
                           Dword(25, 3),
                           Picture(26, TinyCursor()),
                           Font(27, {.name = "Arial", .size = 80000, .weight = 700}),
                           Dword(28, 4096),
                           Flag(29),
                           Flag(31),
                           Text(32, "Group"),
                           Flag(33),
                           Flag(34)},
            .children = {{.name = "chkInside",
                          .kind = controlkind::CheckBox,
                          .properties = {Text(1, "Inside"), ControlPosition(5, {120, 240, 1500, 255})}}},
            .arrayIndex = 5};
}

// The controls arrive by value and are moved into the form's stream.
TargetSpec ButtonFormTarget(std::vector<ControlSpec> controls) {
    TargetSpec spec;
    spec.exeName = "Buttons";
    spec.projectName = "ButtonsProject";
    // The form object and the GUI form share the name frmButtons, so ObjectIndex and FormIndex
    // find it by the same name in both lists.
    spec.objects = {{.name = "frmButtons", .typeFlags = objecttype::Form},
                    {.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}}};
    spec.guiForms = {{.name = "frmButtons",
                      .kind = formkind::Form,
                      .stream = FormStreamSpec{.properties = {Text(1, "Buttons")}, .controls = std::move(controls)}}};
    // The startup names modMain, the second object and the only one given a method.
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

// The five fixtures go in this order, so their array indexes read 4, 0, 1, 3 and 5 down the form's
// stream.
TargetSpec EveryButtonIdTarget() {
    return ButtonFormTarget(
        {EveryIdTextBox(), EveryIdCheckBox(), EveryIdOptionButton(), EveryIdCommandButton(), EveryIdFrame()});
}

}  // namespace testsupport
