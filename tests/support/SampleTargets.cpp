#include "tests/support/SampleTargets.h"

#include <string>

namespace testsupport {
namespace {

constexpr uint8_t kLitI2Byte = 0xF4;
constexpr uint8_t kFStI2 = 0x70;
constexpr uint8_t kEndProc = 0x14;

MethodSpec Method(std::optional<std::string> publicName, size_t statements) {
    return {std::move(publicName), PcodeBody(statements)};
}

FormSpec Form(std::string name, std::string caption) {
    FormSpec form;
    form.name = std::move(name);
    form.caption = std::move(caption);
    return form;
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

std::vector<uint8_t> PcodeBody(size_t statements) {
    std::vector<uint8_t> body;
    for (size_t i = 0; i < statements; ++i) {
        body.insert(body.end(), {kLitI2Byte, static_cast<uint8_t>(i & 0x7F)});
        body.insert(body.end(), {kFStI2, 0xF8, 0xFF});  // the local at frame offset -8
    }
    body.push_back(kEndProc);
    return body;
}

TargetSpec MakeSampleTargetSpec() {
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
    ObjectSpec aboutForm{.name = "frmAbout", .typeFlags = objecttype::Form, .methods = {Method(std::nullopt, 1)}};
    ObjectSpec module{.name = "modMain",
                      .typeFlags = objecttype::Module,
                      .methods = {Method("Main", 3), Method("Helper", 1)},
                      .declares = {{"kernel32", "GetTickCount"}, {"kernel32", "Sleep"}}};
    ObjectSpec counter{.name = "clsCounter",
                       .typeFlags = objecttype::Class,
                       .methods = {Method("Increment", 2), Method("Value", 1), Method(std::nullopt, 1)}};
    spec.objects = {mainForm, aboutForm, module, counter};

    spec.guiForms = {Form("frmMain", "REDERE6 Sample"), Form("frmAbout", "About")};
    spec.externals = {ExternalSpec{}};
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

    auto methods = [&](const std::string& prefix) {
        std::vector<MethodSpec> list;
        for (size_t k = 1; k <= shape.methodsPerObject; ++k)
            list.push_back(Method(prefix + "Method" + std::to_string(k), shape.statementsPerMethod));
        return list;
    };
    for (size_t i = 1; i <= shape.forms; ++i) {
        const std::string name = "Form" + std::to_string(i);
        spec.objects.push_back({.name = name, .typeFlags = objecttype::Form, .methods = methods(name)});
        spec.guiForms.push_back(Form(name, name));
    }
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

    if (shape.modules > 0 && shape.methodsPerObject > 0)
        spec.startup = StartupSpec::SubMain("Module1");
    else if (shape.forms > 0)
        spec.startup = StartupSpec::Form("Form1");
    return spec;
}

}  // namespace testsupport
