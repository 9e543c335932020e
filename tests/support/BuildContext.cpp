/*
 * Builds the labels and reserved data blocks one target needs before its code section is written,
 * and answers the later writers' label lookups. The constructor first lays out the import list,
 * with the run-time library placed among the extra DLLs. It then makes label lists that run
 * parallel to the spec's DLL, object, form and component lists, so one index serves both.
 * RuntimeThunk falls back when it finds nothing, while the other lookups throw
 * std::invalid_argument.
 */
#include "tests/support/BuildContext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

// Both vectors get functionCount entries, one hint-name label and one thunk label per function, so
// thunks[i] belongs to the DLL's function i.
ImportLabels MakeImportLabels(CodeSection& text, size_t functionCount) {
    ImportLabels labels{text.NewLabel(), text.NewLabel(), text.NewLabel(), {}, {}};
    for (size_t i = 0; i < functionCount; ++i) {
        labels.hintNames.push_back(text.NewLabel());
        labels.thunks.push_back(text.NewLabel());
    }
    return labels;
}

std::vector<Label> NewLabels(CodeSection& text, size_t count) {
    std::vector<Label> labels;
    for (size_t i = 0; i < count; ++i) labels.push_back(text.NewLabel());
    return labels;
}

}  // namespace

// The context keeps spec by reference, so the TargetSpec must outlive it.
BuildContext::BuildContext(const TargetSpec& s) : spec(s) {
    importedDlls = spec.extraImports;
    // An absent or too large place puts the run-time library last. With 2 extra DLLs, no place or
    // place 5 gives 2, and place 0 gives 0.
    runtimeImport = std::min(spec.runtimeImportPlace.value_or(importedDlls.size()), importedDlls.size());
    importedDlls.insert(importedDlls.begin() + static_cast<std::ptrdiff_t>(runtimeImport),
                        ImportSpec{spec.runtimeDllName, spec.runtimeImports});
    // imports[d] belongs to importedDlls[d], which lets runtimeImport index both lists.
    for (const ImportSpec& dll : importedDlls) imports.push_back(MakeImportLabels(text, dll.functions.size()));

    for (Label* label :
         {&entry, &comRegistration, &vbHeader, &projectInfo, &objectTable, &objectArray, &guiTable, &externalTable,
          &componentTable, &projectNameText, &zeroBlock, &codeStart, &codeEnd, &subMainStub, &nativeCode})
        *label = text.NewLabel();

    components = NewLabels(text, spec.components.size());
    for (const ObjectSpec& object : spec.objects) {
        ObjectLabels labels;
        for (Label* label :
             {&labels.info, &labels.descriptor, &labels.name, &labels.methodNameTable, &labels.methodTable,
              &labels.pool, &labels.guids, &labels.eventTable, &labels.privateObject})
            *label = text.NewLabel();
        // Both lists are sized by the methods, so index i names method i in either.
        labels.methodNames = NewLabels(text, object.methods.size());
        labels.procedures = NewLabels(text, object.methods.size());
        labels.declareRecords = NewLabels(text, object.declares.size());
        labels.declareStubs = NewLabels(text, object.declares.size());
        labels.procedureStubs = NewLabels(text, object.procedureStubs.size());
        labels.eventStubs = NewLabels(text, object.eventStubs.size());
        labels.controlRecords = text.NewLabel();
        for (const SinkSpec& sink : object.sinks)
            labels.sinks.push_back(SinkLabels{text.NewLabel(), text.NewLabel(), text.NewLabel(), text.NewLabel(),
                                              NewLabels(text, sink.handlers.size())});
        objects.push_back(std::move(labels));
    }
    formData = NewLabels(text, spec.guiForms.size());

    // The spec's externals come first, then each object's declare records in object order. With 2
    // externals and objects holding 1 and 3 declares, there are 6 entries and the declares sit at
    // 2 to 5.
    externalData = NewLabels(text, spec.externals.size());
    for (const ObjectLabels& object : objects)
        externalData.insert(externalData.end(), object.declareRecords.begin(), object.declareRecords.end());

    execProject = text.ReserveData(0x60);
    projectObject = text.ReserveData(0x40);
    projectData = text.ReserveData(0x40);
    threadSpace = text.ReserveData(0x10);
}

// The run-time ImportSpec was built from spec.runtimeImports, so index i here matches its thunks.
Label BuildContext::RuntimeThunk(std::string_view function) const {
    const std::vector<ImportedFunction>& functions = spec.runtimeImports;
    for (size_t i = 0; i < functions.size(); ++i)
        if (functions[i].name == function) return RuntimeImport().thunks[i];
    // An unknown name yields the first thunk of the first DLL that imports anything, or entry when
    // none does.
    for (const ImportLabels& dll : imports)
        if (!dll.thunks.empty()) return dll.thunks.front();
    return entry;
}

Label BuildContext::ImportThunk(const ImportedRoutine& routine) const {
    for (size_t d = 0; d < importedDlls.size(); ++d) {
        if (importedDlls[d].dll != routine.dll) continue;
        const std::vector<ImportedFunction>& functions = importedDlls[d].functions;
        for (size_t i = 0; i < functions.size(); ++i) {
            const ImportedFunction& f = functions[i];
            // A function without a name matches by ordinal, so ordinal 12 is asked for as "#12". A
            // later entry for the same DLL is searched too.
            if (f.name.empty() ? routine.routine == "#" + std::to_string(f.ordinal) : routine.routine == f.name)
                return imports[d].thunks[i];
        }
    }
    throw std::invalid_argument("no import of " + routine.dll + " " + routine.routine);
}

// When several objects share a name, the first one wins.
size_t BuildContext::ObjectIndex(std::string_view name) const {
    for (size_t i = 0; i < spec.objects.size(); ++i)
        if (spec.objects[i].name == name) return i;
    throw std::invalid_argument("no object named " + std::string(name));
}

size_t BuildContext::FormIndex(std::string_view name) const {
    for (size_t i = 0; i < spec.guiForms.size(); ++i)
        if (spec.guiForms[i].name == name) return i;
    throw std::invalid_argument("no GUI form named " + std::string(name));
}

}  // namespace testsupport
