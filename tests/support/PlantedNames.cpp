/*
 * Builds the target whose every name and text carries the planted statement. PlantedName appends
 * the statement to a stem, and PlantedText appends it without the line break.
 * PlantedNamesTargetSpec uses them to name the project texts, the version strings, a form with
 * every control kind plus an external control, a user control holding PlantedLabel, a module with
 * Declares that is also the Sub Main start-up, and a class. Every procedure body is one of two
 * short P-code sequences: one returns a value and the other only ends.
 */
#include "tests/support/PlantedNames.h"

#include <utility>
#include <vector>

#include "tests/support/EveryKindFixtures.h"
#include "tests/support/SampleTargets.h"

namespace testsupport {
namespace {

// The opcode bytes of the two bodies below. In kReturnsValue the byte after kLitI2Byte is its
// operand, 7, which kExitProcI2 then leaves with.
constexpr uint8_t kLitI2Byte = 0xF4, kExitProcI2 = 0x15, kEndProc = 0x14;

// A procedure that returns a value, so that it is written as a Function or a property's Get.
const std::vector<uint8_t> kReturnsValue{kLitI2Byte, 0x07, kExitProcI2};
// A body that is only the end opcode. It is used for the unnamed procedures, the control's method
// and one half of each property pair.
const std::vector<uint8_t> kEndsOnly{kEndProc};

// Builds a SinkSpec from a name, a slot count and (slot, handler) pairs; every other field keeps
// its default member initializer.
SinkSpec Sink(std::string name, uint16_t slots, std::vector<std::pair<uint16_t, HandlerSpec>> handlers) {
    return {.name = std::move(name), .slotCount = slots, .handlers = std::move(handlers)};
}

// Every text field gets its own planted stem, while the two version numbers stay plain dotted
// strings.
VersionInfo PlantedVersion() {
    VersionInfo version;
    version.comments = PlantedName("Comments");
    version.companyName = PlantedName("Company");
    version.fileDescription = PlantedName("Description");
    version.legalCopyright = PlantedName("Copyright");
    version.legalTrademarks = PlantedName("Trademarks");
    version.productName = PlantedName("Product");
    version.fileVersion = "1.00.0001";
    version.productVersion = "1.00.0001";
    version.internalName = PlantedName("Internal");
    version.originalFilename = PlantedName("Original");
    return version;
}

// The form object: the handlers of a CommandButton, a member of an OptionButton array, a menu
// item, the form itself, the external control and a WithEvents variable; a public method and a
// property pair.
ObjectSpec FormObject(const std::string& form, const std::string& suffix, const std::string& external,
                      const std::string& variable) {
    // The two unnamed procedures come first. The property pair shares one planted name: here the
    // first body returns a value and the second only ends, which is the reverse of the class's
    // pair.
    ObjectSpec object{.name = form,
                      .typeFlags = objecttype::Form,
                      .methods = {{std::nullopt, kEndsOnly},
                                  {std::nullopt, kEndsOnly},
                                  {PlantedName("FormMethod"), kReturnsValue},
                                  {PlantedName("FormProperty"), kReturnsValue},
                                  {PlantedName("FormProperty"), kEndsOnly}}};
    // cmdOk, optChoice and mnuOpen take the planted suffix, so even sink names built from fixture
    // control names hold the statement. Form's handler sits at slot 7 and the variable's at slot
    // 3; every other handler is at slot 1.
    object.sinks = {Sink("cmdOk" + suffix, 17, {{1, HandlerSpec::Pcode(0)}}),
                    Sink("optChoice" + suffix, 19, {{1, HandlerSpec::Pcode(0)}}),
                    Sink("mnuOpen" + suffix, 1, {{1, HandlerSpec::Pcode(0)}}),
                    Sink(external, 2, {{1, HandlerSpec::Pcode(0)}}),
                    Sink("Form", 31, {{7, HandlerSpec::Pcode(1)}}),
                    Sink(variable, 4, {{3, HandlerSpec::Of(HandlerSpec::Kind::WithEventsStub)}})};
    // This relies on the WithEvents variable's sink being last in the list above. A sink appended
    // after it would take the flag instead.
    object.sinks.back().withEventsLead = true;
    return object;
}

// A Label whose every text property, its font's name and its data format hold the statement, in
// the order of their ids: Caption, LinkTopic, LinkItem, Tag (the one wide text), DataSource,
// DataField, Font, ToolTipText, DataMember, DataFormat.
ControlSpec PlantedLabel() {
    using namespace prop;
    // Each text property gets a stem made from its id, so id 21 holds PlantedName("Text21") and no
    // two properties share a value.
    const auto text = [](std::uint8_t id) { return Text(id, PlantedName("Text" + std::to_string(id))); };
    // The properties are listed in ascending id order, from 1 to 45. Only Tag is a wide text.
    return {.name = PlantedName("lblInside"),
            .kind = controlkind::Label,
            .properties = {text(1), text(21), text(22), WideText(29, PlantedName("Tag")), text(32), text(33),
                           Font(37, {.name = PlantedName("Font")}), text(42), text(44),
                           DataFormat(45, {.type = 1, .format = PlantedName("Format")})}};
}

}  // namespace

// Appends "() : ", the planted call word, a quoted argument and a Rem whose parentheses enclose a
// CR LF, then a stray quote. For example, "frm" yields a name that opens with frm() : Shell "touch
// X" : Rem '( and continues on a second line.
std::string PlantedName(std::string_view stem) {
    return std::string(stem) + "() : " + std::string(kPlantedCall) + " \"touch X\" : Rem '(\r\n)\" x";
}

// Identical to PlantedName except that the parentheses are empty, so the result stays on one line.
std::string PlantedText(std::string_view stem) {
    return std::string(stem) + "() : " + std::string(kPlantedCall) + " \"touch X\" : Rem '()\" x";
}

// Fills the project texts first, then the forms, the component, the objects and the start-up.
TargetSpec PlantedNamesTargetSpec() {
    TargetSpec spec;
    spec.exeName = PlantedText("Exe");
    spec.title = PlantedName("Title");
    spec.helpFile = PlantedName("Help");
    spec.projectName = PlantedName("Project");
    spec.description = PlantedName("ProjectDescription");
    spec.version = PlantedVersion();

    // Distinct stems keep these names apart. The empty stem makes suffix the bare planted
    // statement.
    const std::string form = PlantedName("frm");
    const std::string control = PlantedName("ctl");
    const std::string module = PlantedName("mod");
    const std::string suffix = PlantedName("");
    const std::string external = PlantedName("ext");
    const std::string variable = PlantedName("var");
    // Two planted names joined by ".". The same string is the external control's class and the
    // component's className, so the two refer to each other.
    const std::string externalClass = PlantedName("Lib") + "." + PlantedName("Class");

    // The external control is appended after the fixture controls.
    std::vector<ControlSpec> controls = EveryKindControls(suffix);
    controls.push_back({.name = external,
                        .kind = controlkind::External,
                        .externalClass = externalClass,
                        .externalData = {0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}});
    spec.guiForms = {
        FormSpec{.name = form,
                 .stream = FormStreamSpec{.properties = {prop::Text(1, PlantedName("Caption"))},
                                          .controls = std::move(controls),
                                          .menus = EveryKindMenus(suffix)}},
        FormSpec{
            .name = control, .kind = formkind::UserControl, .stream = FormStreamSpec{.controls = {PlantedLabel()}}}};
    // The OCX file name is planted as well, but furtherName stays the plain "Class".
    spec.components = {{.ocxFile = PlantedName("Ocx") + ".ocx", .className = externalClass, .furtherName = "Class"}};

    // The form and user control object names equal the guiForms names above, so each object pairs
    // with its form. The second Declare uses the plain library "user32".
    spec.objects = {
        FormObject(form, suffix, external, variable),
        {.name = control, .typeFlags = objecttype::UserControl, .methods = {{PlantedName("ControlMethod"), kEndsOnly}}},
        {.name = module,
         .typeFlags = objecttype::Module,
         .methods = {{std::nullopt, kEndsOnly}, {PlantedName("ModuleMethod"), kReturnsValue}},
         .declares = {{PlantedName("lib") + ".dll", PlantedName("Routine")}, {"user32", PlantedName("Alias")}}},
        {.name = PlantedName("cls"),
         .typeFlags = objecttype::Class,
         .methods = {{PlantedName("ClassMethod"), kReturnsValue},
                     {PlantedName("ClassProperty"), kEndsOnly},
                     {PlantedName("ClassProperty"), kReturnsValue}}}};
    // Start-up is Sub Main in the planted-name module.
    spec.startup = StartupSpec::SubMain(module);
    return spec;
}

}  // namespace testsupport
