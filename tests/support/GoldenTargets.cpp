#include "tests/support/GoldenTargets.h"

#include "tests/support/EveryKindFixtures.h"
#include "tests/support/FormFixtures.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"

namespace testsupport {
namespace {

// A standard EXE whose procedures hold instructions of every opcode table: variable-length rows,
// unassigned rows, and procedures that end inside an instruction or right after a lead byte.
TargetSpec ProceduresTargetSpec() {
    TargetSpec spec;
    spec.exeName = "Procedures";
    spec.title = "Procedures";
    spec.projectName = "ProceduresProject";
    ObjectSpec module{.name = "modCode", .typeFlags = objecttype::Module};
    module.methods = {
        {"Main", {0x04, 0x08, 0x00,                                 // FLdRfVar
                  0xF4, 0x05,                                       // LitI2_Byte
                  0x70, 0xF8, 0xFF,                                 // FStI2
                  0x1B, 0x0A, 0x00,                                 // LitStr
                  0x36, 0x04, 0x00, 0xF0, 0xFE, 0xE8, 0xFE,         // FFreeVar of two variables
                  0x01,                                             // unassigned
                  0x14}},                                           // EndProc
        {"Leads", {0xFB, 0x07, 0x01, 0x02,                          // ImpVar
                   0xFC, 0xC4, 0x03,                                // LargeBos
                   0xFD, 0x4E,                                      // unassigned although its row is used
                   0xFE, 0x95, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00,  // OnGosub of two targets
                   0xFF, 0x2F, 0x08, 0x00, 0x04, 0x00}},            // ExitProcCbHresult
        {"CutOff", {0xF4, 0x01, 0x04, 0x08}},                       // FLdRfVar lacking a byte at the procedure's end
        {"LeadLast", {0xF4, 0x01, 0xFE}},                           // a lead byte as the procedure's last byte
    };
    module.declares = {{"kernel32", "Sleep"}};
    ObjectSpec counter{
        .name = "clsCounter",
        .typeFlags = objecttype::Class,
        .methods = {{"Increment", PcodeBody(2)}, {std::nullopt, {0xFE, 0xB2, 0x02, 0x00, 0x01, 0x02, 0x14}}}};
    spec.objects = {module, counter};
    spec.startup = StartupSpec::SubMain("modCode");
    return spec;
}

// Gives the second member of the option array the Index 3.
void RenumberOptions(std::vector<ControlSpec>& controls) {
    for (ControlSpec& control : controls) {
        if (control.arrayIndex == 1) control.arrayIndex = 3;
        RenumberOptions(control.children);
    }
}

// One form of every form kind and a form holding a control of every intrinsic kind and a menu
// tree: each property, marker and header gets its script items.
TargetSpec ScriptFormsTargetSpec() {
    TargetSpec spec = FormKindsTargetSpec();
    spec.exeName = "ScriptForms";
    spec.title = "Script Forms";
    spec.projectName = "ScriptFormsProject";
    FormSpec every = EveryKindForm();
    RenumberOptions(every.stream->controls);
    spec.objects.insert(spec.objects.begin(), {.name = every.name, .typeFlags = objecttype::Form});
    spec.guiForms.insert(spec.guiForms.begin(), every);
    return spec;
}

}  // namespace

TargetSpec HandlersAndProceduresSpec(const std::string& form, const std::string& control, const std::string& className,
                                     const std::string& method) {
    constexpr std::uint8_t kLitI2Byte = 0xF4, kExitProcHresult = 0x13, kLitStr = 0x1B, kEndProc = 0x14;
    TargetSpec spec;
    spec.projectName = "ScriptProject";
    ObjectSpec formObject{
        .name = form,
        .typeFlags = objecttype::Form,
        .methods = {{std::nullopt, {kLitI2Byte, 0x07, kExitProcHresult}}, {std::nullopt, {kEndProc}}}};
    formObject.sinks = {{.name = control, .slotCount = 17, .handlers = {{1, HandlerSpec::Pcode(0)}}},
                        {.name = "Form", .slotCount = 31, .handlers = {{7, HandlerSpec::Pcode(1)}}}};
    spec.objects = {formObject,
                    {.name = "modMain",
                     .typeFlags = objecttype::Module,
                     .methods = {{std::nullopt, {kLitStr, 0x00, 0x00, kEndProc}}}},
                    {.name = className, .typeFlags = objecttype::Class, .methods = {{method, {kEndProc}}}}};
    spec.guiForms = {FormSpec{
        .name = form,
        .stream = FormStreamSpec{.controls = {ControlSpec{.name = control, .kind = controlkind::CommandButton}}}}};
    return spec;
}

std::vector<GoldenTarget> GoldenTargets() {
    return {
        {"sample", "sample.exe", {}, BuildTarget(MakeSampleTargetSpec())},
        {"procedures",
         "Procedures.exe",
         {"--object-details", "3", "--composite", "4", "--idc", "2", "--offsets"},
         BuildTarget(ProceduresTargetSpec())},
        {"overlapping-procedures",
         "overlap.exe",
         {"--object-details", "1", "--composite", "4"},
         OverlappingProcedures(3, 2, 200)},
        {"form-kinds", "FormKinds.exe", {"--offsets"}, BuildTarget(FormKindsTargetSpec())},
        {"form-kinds-verbose", "FormKinds.exe", {"--verbose"}, BuildTarget(FormKindsTargetSpec())},
        // The script alone: it walks every procedure itself, as with P-code in Object Details.
        {"script-header", "Handlers.exe", {"--idc", "1"}, BuildTarget(HandlersAndProceduresSpec())},
        {"script-items",
         "Handlers.exe",
         {"--object-details", "1", "--idc", "1"},
         BuildTarget(HandlersAndProceduresSpec())},
        {"script-forms", "ScriptForms.exe", {"--idc", "1"}, BuildTarget(ScriptFormsTargetSpec())},
        {"script-descriptions",
         "Handlers.exe",
         {"--object-details", "1", "--idc", "2"},
         BuildTarget(HandlersAndProceduresSpec())},
    };
}

}  // namespace testsupport
