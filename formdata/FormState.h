#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formdata/ControlKind.h"
#include "formdata/FormDataSink.h"
#include "formdata/FormHeaderReader.h"
#include "formdata/PropertyRecord.h"
#include "formdata/SubBlocks.h"
#include "platform/CodePage.h"
#include "target/model/Offsets.h"

namespace redere6 {

// One object of the form object being decoded: the form itself (the first entry) or a control.
struct ControlEntry {
    std::string Name;
    std::string KindText;  // the form kind's text ("Form") or the control's nesting text ("LABEL")
    int KindCode = 0;
    bool IsIndexed = false;
    std::string ClassGuid;
    std::string ClassName;       // an external control's library class ("MSComctlLib.TreeView")
    bool HoldsControls = false;  // the walk nested controls inside it
};

// The scale of a container, in which the IDE writes the end points of the Lines it holds: the
// ScaleMode, and for a user scale (ScaleMode 0) its origin and its twips per unit.
struct ContainerScale {
    int Mode = 1;
    double Left = 0;
    double Top = 0;
    double TwipsPerUnitX = 0;
    double TwipsPerUnitY = 0;
};

// The reading state of the form object being decoded: its control table, the walk's nesting, the
// control header just read, the blocks and the per-kind property records.
struct FormState {
    // The form object and at most 799 controls.
    static constexpr std::size_t kMaxEntries = 800;
    // Levels of nested controls and menus.
    static constexpr int kMaxDepth = 200;

    FormState();

    // The run's code page: the form data's UTF-16 texts are kept as its texts.
    int CodePage = kDefaultCodePage;

    std::string CurrentFormName;
    FormKind Kind = FormKind::Form;
    std::string FormName;  // the form record's Name
    // Where the form's property stream (or designer data) begins.
    FileOffset Body;
    // Where the control tree goes on: after the form's own stream.
    FileOffset NextBlock;

    std::vector<ControlEntry> Controls;  // entry 1 of the control table is Controls[0]

    int NestingDepth = 0;
    // The depth down to which every open block's Begin line went into the source list: the blocks
    // below it were left out by the output budget, and so are their End lines.
    int WrittenDepth = 0;
    std::vector<std::string> NestingKinds = std::vector<std::string>(kMaxDepth + 1);
    // Per level: the scale of the object read there last (the form at 1), the twips until its
    // scale block is read.
    std::vector<ContainerScale> Scales = std::vector<ContainerScale>(kMaxDepth + 1);
    // Per level: the entry of Controls read there last, whose block stays open until its sibling
    // or its level's end: the container of the controls a children marker opens.
    std::vector<std::size_t> LevelControls = std::vector<std::size_t>(kMaxDepth + 1);

    // The stream being read.
    int LastPropertyOpcode = 0;
    FileOffset PropertyOffset;  // the byte after the id being handled
    double LastReadValue = 0;   // after a stream's end code: the block marker
    bool BlockMarkerPresent = false;
    int BlockMarkerLength = 0;

    // The control block header just read.
    FileOffset ControlBlockOffset;
    std::uint32_t ControlBlockLength = 0;
    bool HeaderIndexPending = false;
    FileOffset ControlArrayIndexOffset;
    std::uint16_t ControlArrayIndex = 0;
    std::uint8_t ControlIndexByte = 0;

    // The menu item just read opens a deeper menu level.
    bool MenuIndentNext = false;
    // Per control kind: its last position used four dwords.
    std::array<bool, 256> LongPositions{};
    // A Form or PropertyPage stream held the id 63 that has no property.
    bool FormProperty63Seen = false;

    FontBlock Font;
    DataFormatBlock DataFormat;
    // A control of any form of the run held a DataFormat block: the project then needs the Data
    // Formatting library. Kept across forms, so that it never depends on what a list still holds.
    bool DataFormatRead = false;

    PropertyRecord FormRecord;
    // One record per control kind with a reader.
    std::map<ControlKind, PropertyRecord> ControlRecords;

    PropertyRecord& RecordOf(ControlKind kind) { return ControlRecords.at(kind); }
    const PropertyRecord& RecordOf(ControlKind kind) const { return ControlRecords.at(kind); }
    // The place of a control's stream: the kind's record under the control's name, at `depth`.
    StreamPlace ControlPlace(ControlKind kind, std::string_view name, int depth);
    // Every record back to its defaults and the data format cleared, before each form object.
    void ResetRecords();
    // The walk's levels before each form object: the form's own block at level 1.
    void EnterFormObject() {
        NestingDepth = 1;
        WrittenDepth = 1;
        NestingKinds[1] = "FORM";
    }
};

}  // namespace redere6
