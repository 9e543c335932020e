/*
 * Builds the small intrinsic controls of a form stream, each listing every property id of its kind
 * through the prop writers, and wraps given controls in a one-form target. Many values sit at the
 * edges of their fields: 16-bit words read as signed (0xFFF6 is -10), full 32-bit extremes, and
 * positions or ids past 16 bits, so a reader's sign and width handling shows. OneFormTarget is the
 * shared frame: a Form object and a GUI-table form of the same name, plus a module whose Sub Main
 * starts the program.
 */
#include "tests/support/SimpleControlFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {

using namespace prop;

ControlSpec EveryIdHScrollBar() {
    using namespace scrollid;
    // Index 1 and arrayIndex 1 agree, making this bar member 1 of a control array. Min 0xFFF6 is
    // -10 as a signed word, Max 0x8000 is -32768 signed or 32768 unsigned, and Value 0xFE0C is
    // -500.
    return {.name = "hsbEvery",
            .kind = controlkind::HScrollBar,
            .properties = {Word(Index, 1),
                           ControlPosition(Position, {-10, 240, 2400, 255}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 2),
                           Word(TabIndex, 4),
                           Word(Min, 0xFFF6),
                           Word(Max, 0x8000),
                           Word(SmallChange, 2),
                           Word(LargeChange, 50),
                           Word(Value, 0xFE0C),
                           Flag(DragMode),
                           Picture(DragIcon, TinyIcon()),
                           Flag(TabStop),
                           WideText(Tag, "a \"bar\""),
                           Dword(HelpContextId, 12),
                           Picture(MouseIcon, TinyCursor()),
                           Dword(WhatsThisHelpId, 255),
                           Flag(RightToLeft),
                           Flag(CausesValidation)},
            .arrayIndex = 1};
}

ControlSpec EveryIdVScrollBar() {
    using namespace scrollid;
    // ControlPositionLong carries 70000, beyond a 16-bit position. HelpContextId 70000 likewise
    // passes 16 bits. With no Index or arrayIndex, this bar is no array member.
    return {.name = "vsbEvery",
            .kind = controlkind::VScrollBar,
            .properties = {ControlPositionLong(Position, {4800, 70000, 255, 1800}), Flag(Enabled), Flag(Visible),
                           Byte(MousePointer, 99), Word(TabIndex, 5), Word(Min, 0xFFFF), Word(Max, 100),
                           Word(SmallChange, 1), Word(LargeChange, 10), Word(Value, 7), Flag(DragMode), Flag(TabStop),
                           WideText(Tag, "v"), Dword(HelpContextId, 70000), Dword(WhatsThisHelpId, 255),
                           Flag(RightToLeft), Flag(CausesValidation)}};
}

ControlSpec EveryIdTimer() {
    using namespace timerid;
    // Index 0 with arrayIndex 0 makes this member 0 of an array, so an index of zero is still
    // written. Left and Top take 0xFFFFFFFF (-1 signed) and 0x80000000, the lowest signed dword.
    return {.name = "tmrEvery",
            .kind = controlkind::Timer,
            .properties = {Word(Index, 0), Flag(Enabled), Dword(Interval, 1000), WideText(Tag, "tick"),
                           Dword(Left, 0xFFFFFFFF), Dword(Top, 0x80000000)},
            .arrayIndex = 0};
}

ControlSpec EveryIdShape() {
    using namespace shapeid;
    // Index 3 matches arrayIndex 3. FillColor 0x8000000F has its top bit set, unlike the plain
    // colours beside it.
    return {.name = "shpEvery",
            .kind = controlkind::Shape,
            .properties = {Word(Index, 3), Dword(BackColor, 0x00FF0000), Dword(BorderColor, 0x000000FF),
                           ControlPosition(Position, {-10, 100, 500, 400}), Flag(Visible), WideText(Tag, "s"),
                           Byte(Shape, 4), Byte(DrawMode, 11), Byte(BorderStyle, 6), Word(BorderWidth, 3),
                           Dword(FillColor, 0x8000000F), Byte(BackStyle, 1), Byte(FillStyle, 7)},
            .arrayIndex = 3};
}

ControlSpec EveryIdLine() {
    using namespace lineid;
    // X1 0xFFFFFFF6 and Y2 0xFFFFFF9C are -10 and -100 as signed dwords. No Index is given, so the
    // Line stays outside any control array.
    return {.name = "linEvery",
            .kind = controlkind::Line,
            .properties = {Dword(BorderColor, 255), Dword(X1, 0xFFFFFFF6), Dword(Y1, 100), Dword(X2, 2000),
                           Dword(Y2, 0xFFFFFF9C), Flag(Visible), WideText(Tag, "l"), Byte(DrawMode, 7),
                           Byte(BorderStyle, 2), Word(BorderWidth, 2)}};
}

TargetSpec OneFormTarget(const std::string& exeName, std::vector<ControlSpec> controls,
                         std::vector<ControlSpec> menus) {
    TargetSpec spec;
    spec.exeName = exeName;
    spec.title = exeName;
    spec.projectName = exeName + "Project";
    // frmOne appears twice: here as a Form object, and below as the GUI-table form whose stream
    // holds the controls.
    spec.objects.push_back({.name = "frmOne", .typeFlags = objecttype::Form});
    spec.guiForms.push_back(
        {.name = "frmOne",
         .kind = formkind::Form,
         .stream = FormStreamSpec{
             .properties = {Text(1, "One")}, .controls = std::move(controls), .menus = std::move(menus)}});
    // Main's P-code is the single byte 0x14, the EndProc that MethodSpec also uses as its default
    // body.
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    // The default methodIndex 0 names Main, the module's only method, so BuildTarget's start-up
    // check passes.
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

TargetSpec SimpleControlsTargetSpec() {
    // The menus argument keeps its default, so frmOne has no menus.
    return OneFormTarget("SimpleControls",
                         {EveryIdHScrollBar(), EveryIdVScrollBar(), EveryIdTimer(), EveryIdShape(), EveryIdLine()});
}

}  // namespace testsupport
