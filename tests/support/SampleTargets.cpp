/*
 * Builds target specs for tests. There is a small sample with two forms, a module, a class and
 * Declares; a large target sized by LargeTargetShape; and a forms-heavy target whose form streams
 * LargeFormStream fills with labels, frames, text boxes, buttons and menus. Every procedure body
 * comes from PcodeBody, which repeats one store of a literal into a local.
 */
#include "tests/support/SampleTargets.h"

#include <string>

#include "tests/support/EveryKindFixtures.h"
#include "tests/support/PictureFiles.h"

namespace testsupport {
namespace {

// The opcode bytes PcodeBody emits.
constexpr uint8_t kLitI2Byte = 0xF4;
constexpr uint8_t kFStI2 = 0x70;
constexpr uint8_t kEndProc = 0x14;

// nullopt leaves the method without a public name.
MethodSpec Method(std::optional<std::string> publicName, size_t statements) {
    return {std::move(publicName), PcodeBody(statements)};
}

// Sets only the name and caption; the form gets no stream.
FormSpec Form(std::string name, std::string caption) {
    FormSpec form;
    form.name = std::move(name);
    form.caption = std::move(caption);
    return form;
}

// The main form: a caption, a picture, an icon, and a Label with its caption, font and colours.
FormSpec MainForm() {
    using namespace prop;
    // The name "frmMain" in MainForm matches the form object in MakeSampleTargetSpec.
    ControlSpec greeting{
        .name = "lblGreeting",
        .kind = controlkind::Label,
        .properties = {Text(1, "Hello from the sample"), Dword(3, 0x00C0FFFF),  // BackColor: light yellow
                       Dword(4, 0x00800000),                                    // ForeColor: dark blue
                       ControlPosition(5, {240, 240, 3600, 480}), Word(18, 0),  // TabIndex
                       Font(37, {.name = "Arial", .size = 120000, .weight = 700})}};
    // The form's own properties are the caption, a bitmap and an icon built in code, and the
    // form's position.
    FormStreamSpec stream{.properties = {Text(1, "REDERE6 Sample"), Picture(33, TinyBitmap()), Picture(35, TinyIcon()),
                                         FormPosition(53, {0, 0, 4800, 3600})},
                          .controls = {greeting}};
    return {.name = "frmMain", .stream = stream};
}

VersionInfo SampleVersion() {
    VersionInfo version;
    version.comments = "Bundled sample target";
    version.companyName = "REDERE6";
    version.fileDescription = "Sample program";
    version.legalCopyright = "Public domain";
    version.productName = "Sample Target";
    version.fileVersion = "1.00.0002";
    version.productVersion = "1.00.0002";
    version.internalName = "Sample";
    version.originalFilename = "Sample.exe";
    version.revision = 2;
    return version;
}

}  // namespace

// Each statement takes 5 bytes. For 2 statements the result is F4 00 70 F8 FF F4 01 70 F8 FF 14,
// 11 bytes in all. The literal is i & 0x7F, so it wraps after 127, and 0 statements give only the
// end byte.
std::vector<uint8_t> PcodeBody(size_t statements) {
    std::vector<uint8_t> body;
    for (size_t i = 0; i < statements; ++i) {
        body.insert(body.end(), {kLitI2Byte, static_cast<uint8_t>(i & 0x7F)});
        body.insert(body.end(), {kFStI2, 0xF8, 0xFF});  // the local at frame offset -8
    }
    body.push_back(kEndProc);
    return body;
}

// aboutForm names both the object and its GUI form, so the two agree.
TargetSpec MakeSampleTargetSpec(const std::string& aboutForm) {
    TargetSpec spec;
    spec.exeName = "Sample";
    spec.title = "Sample Target";
    spec.projectName = "SampleProject";
    spec.description = "Sample target of REDERE6";
    spec.version = SampleVersion();

    ObjectSpec mainForm{.name = "frmMain",
                        .typeFlags = objecttype::Form,
                        .methods = {Method(std::nullopt, 2), Method("Refresh", 1)},
                        .declares = {{"user32", "MessageBeep"}},
                        .eventCount = 1};
    ObjectSpec about{.name = aboutForm, .typeFlags = objecttype::Form, .methods = {Method(std::nullopt, 1)}};
    ObjectSpec module{.name = "modMain",
                      .typeFlags = objecttype::Module,
                      .methods = {Method("Main", 3), Method("Helper", 1)},
                      .declares = {{"kernel32", "GetTickCount"}, {"kernel32", "Sleep"}}};
    ObjectSpec counter{.name = "clsCounter",
                       .typeFlags = objecttype::Class,
                       .methods = {Method("Increment", 2), Method("Value", 1), Method(std::nullopt, 1)}};
    // The objects are listed as two forms, the module and then the class.
    spec.objects = {mainForm, about, module, counter};

    spec.guiForms = {MainForm(), Form(aboutForm, "About")};
    spec.externals = {ExternalSpec{}};
    // The start-up module's first method is the public Main.
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

TargetSpec MakeLargeTargetSpec(const LargeTargetShape& shape) {
    static const char* const kLibraries[] = {"kernel32", "user32", "gdi32", "advapi32"};
    TargetSpec spec;
    spec.exeName = "Large";
    spec.title = "Large Target";
    spec.projectName = "LargeProject";
    spec.version = SampleVersion();

    // Methods are numbered from 1, so prefix "Form2" yields Form2Method1, Form2Method2 and so on.
    // A methodsPerObject of 0 gives an empty list.
    auto methods = [&](const std::string& prefix) {
        std::vector<MethodSpec> list;
        for (size_t k = 1; k <= shape.methodsPerObject; ++k)
            list.push_back(Method(prefix + "Method" + std::to_string(k), shape.statementsPerMethod));
        return list;
    };
    // Each form becomes both an object and a streamless GUI form, both carrying the same name.
    for (size_t i = 1; i <= shape.forms; ++i) {
        const std::string name = "Form" + std::to_string(i);
        spec.objects.push_back({.name = name, .typeFlags = objecttype::Form, .methods = methods(name)});
        spec.guiForms.push_back(Form(name, name));
    }
    // routine keeps counting across modules, so Declare names stay unique. With 3 Declares per
    // module, Module1 gets Routine0–2 from kernel32, user32 and gdi32, and Module2 gets Routine3–5
    // from advapi32, kernel32 and user32.
    size_t routine = 0;
    for (size_t i = 1; i <= shape.modules; ++i) {
        const std::string name = "Module" + std::to_string(i);
        ObjectSpec module{.name = name, .typeFlags = objecttype::Module, .methods = methods(name)};
        for (size_t d = 0; d < shape.declaresPerModule; ++d, ++routine)
            module.declares.push_back({kLibraries[routine % 4], "Routine" + std::to_string(routine)});
        spec.objects.push_back(std::move(module));
    }
    for (size_t i = 1; i <= shape.classes; ++i) {
        const std::string name = "Class" + std::to_string(i);
        spec.objects.push_back({.name = name, .typeFlags = objecttype::Class, .methods = methods(name)});
    }

    // Sub Main is chosen only when Module1 exists and has a method; otherwise Form1 is used if
    // there are forms. With neither, startup keeps its default.
    if (shape.modules > 0 && shape.methodsPerObject > 0)
        spec.startup = StartupSpec::SubMain("Module1");
    else if (shape.forms > 0)
        spec.startup = StartupSpec::Form("Form1");
    return spec;
}

namespace {

FormStreamSpec LargeFormStream(const LargeFormsShape& shape, const std::string& name) {
    using namespace prop;
    // Every control captures top by reference and adds 60 before using it, so successive controls
    // get tops of 60, 120, 180 and so on across labels, frames and text boxes.
    int32_t top = 0;
    auto label = [&](const std::string& labelName, size_t n) {
        ControlSpec control{
            .name = labelName,
            .kind = controlkind::Label,
            .properties = {Text(1, labelName + " caption"), ControlPosition(5, {120, top += 60, 1800, 240}),
                           Word(18, static_cast<uint16_t>(n))}};
        // n counts loose and frame labels together, so labels 0, 5, 10 and so on get a bold Tahoma
        // font.
        if (n % 5 == 0) control.properties.push_back(Font(37, {.name = "Tahoma", .weight = 700}));
        return control;
    };
    FormStreamSpec stream{.properties = {Text(1, name), Picture(35, TinyIcon()), FormPosition(53, {0, 0, 9600, 7200})}};
    size_t n = 0;
    // n carries on into the frame labels, so every label's tab index is distinct.
    for (size_t i = 0; i < shape.labels; ++i) stream.controls.push_back(label("lbl" + std::to_string(i), n++));
    for (size_t f = 0; f < shape.frames; ++f) {
        ControlSpec frame{.name = "fra" + std::to_string(f),
                          .kind = controlkind::Frame,
                          .properties = {Text(1, "Group"), ControlPosition(5, {120, top += 60, 4000, 2000})}};
        for (size_t i = 0; i < shape.labelsPerFrame; ++i)
            frame.children.push_back(label("lblFrame" + std::to_string(f) + "_" + std::to_string(i), n++));
        stream.controls.push_back(std::move(frame));
    }
    for (size_t i = 0; i < shape.textBoxes; ++i)
        stream.controls.push_back({.name = "txt" + std::to_string(i),
                                   .kind = controlkind::TextBox,
                                   .properties = {ControlPosition(4, {120, top += 60, 2000, 300}), Text(11, "Text")}});
    // All buttons share the name cmdAction and differ in arrayIndex, forming one control array.
    for (size_t i = 0; i < shape.buttons; ++i)
        stream.controls.push_back({.name = "cmdAction",
                                   .kind = controlkind::CommandButton,
                                   .properties = {Text(1, "Action"), Word(2, static_cast<uint16_t>(i))},
                                   .arrayIndex = static_cast<uint16_t>(i)});
    // The fixture controls are appended after the generated ones.
    if (shape.everyKind)
        for (ControlSpec& control : EveryKindControls()) stream.controls.push_back(std::move(control));
    for (size_t m = 0; m < shape.menus; ++m) {
        ControlSpec menu{.name = "mnu" + std::to_string(m), .kind = controlkind::Menu, .properties = {Text(3, "Menu")}};
        // A menu's items are its children, and the value under id 8 counts from 1.
        for (size_t i = 0; i < shape.itemsPerMenu; ++i)
            menu.children.push_back({.name = "mnu" + std::to_string(m) + "_" + std::to_string(i),
                                     .kind = controlkind::Menu,
                                     .properties = {Text(3, "Item"), Word(8, static_cast<uint16_t>(i + 1))}});
        stream.menus.push_back(std::move(menu));
    }
    return stream;
}

}  // namespace

// These forms have objects without methods. modMain's Main is the start-up.
TargetSpec MakeLargeFormsTargetSpec(const LargeFormsShape& shape) {
    TargetSpec spec;
    spec.exeName = "LargeForms";
    spec.title = "Large Forms";
    spec.projectName = "LargeFormsProject";
    for (size_t i = 1; i <= shape.forms; ++i) {
        const std::string name = "Form" + std::to_string(i);
        spec.objects.push_back({.name = name, .typeFlags = objecttype::Form});
        spec.guiForms.push_back({.name = name, .stream = LargeFormStream(shape, name)});
    }
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {Method("Main", 1)}});
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

}  // namespace testsupport
