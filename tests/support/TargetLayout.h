#pragma once

// Where BuildTarget put each structure: file offsets, so that tests can read or patch them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct SectionLayout {
    std::string name{};
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;
};

struct ObjectLayout {
    uint32_t descriptor = 0;
    uint32_t objectInfo = 0;
    uint32_t name = 0;
    std::optional<uint32_t> methodNameTable{};  // only objects with optional info have one
    uint32_t methodTable = 0;
    uint32_t constantPool = 0;
    std::vector<uint32_t> procedureDescriptors{};  // one per method
    std::vector<uint32_t> declareRecords{};        // one per Declare
    std::vector<uint32_t> declareStubs{};
    std::optional<uint32_t> eventTable{};  // only objects with optional info have one
    std::vector<uint32_t> eventStubs{};    // one per ObjectSpec::eventStubs entry, 0 for an empty slot
    uint32_t controlRecords = 0;           // a form with sinks: its 40-byte control records
    // Per sink: its sink record's separator and one stub per handler (0 for a handler with no stub).
    std::vector<uint32_t> sinkRecords{};
    std::vector<std::vector<uint32_t>> handlerStubs{};
};

struct TargetLayout {
    uint32_t dosHeader = 0;
    uint32_t peHeader = 0;  // the "PE\0\0" signature
    uint32_t fileHeader = 0;
    uint32_t optionalHeader = 0;
    uint32_t dataDirectories = 0;
    uint32_t sectionTable = 0;
    std::vector<SectionLayout> sections{};

    uint32_t importAddressTable = 0;
    uint32_t importDirectory = 0;
    uint32_t runtimeImportLookup = 0;  // the run-time library's OriginalFirstThunk array
    std::optional<uint32_t> exportDirectory{};

    uint32_t entryStub = 0;
    uint32_t comRegistration = 0;
    uint32_t vbHeader = 0;
    uint32_t vbHeaderTexts = 0;  // vbHeader + 120
    uint32_t projectInfo = 0;
    uint32_t objectTable = 0;
    uint32_t objectArray = 0;
    std::vector<ObjectLayout> objects{};

    uint32_t guiTable = 0;
    std::vector<uint32_t> formData{};  // one per GUI-table entry

    uint32_t externalTable = 0;
    std::vector<uint32_t> externalData{};  // what each external-table entry points to

    uint32_t componentTable = 0;
    std::vector<uint32_t> components{};  // one per component entry

    std::optional<uint32_t> subMainStub{};
    std::optional<uint32_t> nativeCode{};

    uint32_t resourceDirectory = 0;
    std::optional<uint32_t> versionResource{};     // the VS_VERSIONINFO block
    std::optional<uint32_t> firstVersionString{};  // versionResource + 220 in the VB6 layout
};

}  // namespace testsupport
