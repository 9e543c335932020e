#pragma once

// State shared by the writers of the code section while one target is built.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/CodeSection.h"
#include "tests/support/TargetDescription.h"
#include "tests/support/TargetLayout.h"

namespace testsupport {

inline constexpr uint32_t kCodeSectionRva = 0x1000;

struct SinkLabels {
    Label record, guid, name, separator;
    std::vector<Label> stubs;  // one per handler
};

struct ObjectLabels {
    Label info, descriptor, name, methodNameTable, methodTable, pool, guids;
    std::vector<Label> methodNames;
    std::vector<Label> procedures;  // procedure descriptors (P-code) or native bodies
    std::vector<Label> declareRecords, declareStubs;
    std::vector<Label> procedureStubs;  // one per procedure stub of the constant pool
    Label privateObject;
    Label eventTable;
    std::vector<Label> eventStubs;  // one per event-stub slot
    Label controlRecords;
    std::vector<SinkLabels> sinks;
};

struct ImportLabels {
    Label dllName, lookupTable, addressTable;
    std::vector<Label> hintNames;  // one per function imported by name
    std::vector<Label> thunks;     // one jump per function
};

struct BuildContext {
    explicit BuildContext(const TargetSpec& s);

    bool HasOptionalInfo(const ObjectSpec& object) const { return (object.typeFlags & 0x2) != 0; }
    const ImportLabels& RuntimeImport() const { return imports[runtimeImport]; }
    Label RuntimeThunk(std::string_view function) const;      // the first thunk when not imported
    Label ImportThunk(const ImportedRoutine& routine) const;  // throws when not imported
    size_t ObjectIndex(std::string_view name) const;          // throws when there is none
    size_t FormIndex(std::string_view name) const;            // index into the GUI forms; throws
    uint32_t ExternalCount() const { return static_cast<uint32_t>(externalData.size()); }

    const TargetSpec& spec;
    CodeSection text{kCodeSectionRva};
    TargetLayout layout;

    // The imported DLLs in descriptor order, the run-time library at its place among the extra ones.
    std::vector<ImportSpec> importedDlls;
    std::vector<ImportLabels> imports;  // one per imported DLL
    size_t runtimeImport = 0;           // the run-time library's place in both
    Label entry, comRegistration, vbHeader, projectInfo, objectTable, objectArray, guiTable, externalTable,
        projectNameText, zeroBlock, codeStart, codeEnd, subMainStub, nativeCode;
    std::vector<ObjectLabels> objects;
    std::vector<Label> formData;      // one per GUI form
    std::vector<Label> externalData;  // one per external-table entry, in table order
    Label componentTable;
    std::vector<Label> components;  // one per component entry
    uint32_t exportDirectorySize = 0;

    // Blocks of the data section the structures point into.
    Label execProject, projectObject, projectData, threadSpace;
};

}  // namespace testsupport
