#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formdata/ControlKind.h"
#include "formdata/ExternalControls.h"
#include "formdata/FormHeaderReader.h"
#include "formdata/OleObjectData.h"
#include "formdata/PictureProperties.h"
#include "formdata/PictureValue.h"
#include "formdata/PropertyRecord.h"
#include "formdata/SubBlocks.h"
#include "target/model/Offsets.h"
#include "target/model/RunError.h"

namespace redere6 {

// The object whose property stream is being read: the form object itself or one control.
struct StreamPlace {
    bool FormLevel = true;
    FormKind Form = FormKind::Form;            // the form object's kind
    ControlKind Control = ControlKind::Label;  // the control's kind, when not FormLevel
    PropertyRecord& Record;
    std::string_view OwnerName;
    int Depth = 1;               // the nesting depth: 1 for the form's own properties
    FileOffset PropertyOffset;   // the byte after the id being handled (0-based)
    bool LongPositions = false;  // the last position of this kind used four dwords
    const DataFormatBlock& DataFormat;
    const FontBlock& Font;
};

// One property read and stored into the record.
struct PropertyItem {
    std::uint8_t Id = 0;
    std::uint64_t Size = 0;      // bytes of the value, as the script annotates it
    std::string_view ValueText;  // a text or wide-text property's text, else empty
    std::string_view ShownKind;  // the form kinds' kind text for this id ("SDI", "MDI", ...), else empty
};

// The form object's header as read.
struct FormBegin {
    std::uint64_t Position = 0;  // the form data's file position counted from 1
    std::string Name;
    FormKind Kind = FormKind::Form;
    std::string ClassGuid;
    FileOffset NameLengthOffset;  // the 0-based offset of the name length word
    std::string DesignerClass;    // a designer's library class, which chooses its class identifier
};

// A block marker the walk takes: the 255 that ended the last property stream, the code it makes
// with the signature byte being handled, whether the walk is inside a menu level, how far that
// signature byte lies behind the 255, and whether nothing has named the 255 yet.
struct BlockMarkerMet {
    FileOffset EndByte;
    int Code = 0;
    bool InMenu = false;
    int Length = 1;
    bool Unnamed = false;
};

// A control block header read up to its kind byte.
struct ControlBlockHeader {
    FileOffset Offset;  // the block length dword
    std::string_view Name;
    std::uint8_t IdByte = 0;
    std::uint8_t KindByte = 0;
    bool ArrayMember = false;
};

// What a run does with form data while it is read: Object Details lines, source lines, pictures
// and script items. The readers call it in reading order; a call that returns an error ends the
// stream with it.
class FormDataSink {
public:
    virtual ~FormDataSink() = default;

    // The form object's header: its banner, its source file and the line of its name.
    virtual void FormBegun(const FormBegin& form) = 0;
    // A designer's library name, at the offset of the byte after its length word.
    virtual void DesignerLibrary(std::string_view library, FileOffset offset) = 0;
    // The walk takes a block marker, before it follows it.
    virtual void MarkerMet(const BlockMarkerMet& marker) = 0;
    // A control block's header has been read, whatever its kind.
    virtual void ControlHeaderRead(const ControlBlockHeader& header) = 0;
    // An intrinsic control's header: its Begin line, its banner, its kind's line record cleared.
    virtual void ControlBegun(ControlKind kind, std::string_view name, int depth) = 0;
    // An external control's header and class name have been read: its lines (the Begin line
    // names the class), then what its library makes of its data. The walk then passes over the
    // rest of its block.
    [[nodiscard]] virtual RunError ExternalControlRead(const ExternalControl& control) = 0;
    // The first line of a stream: the object's Name.
    [[nodiscard]] virtual RunError NameShown(StreamPlace& place) = 0;
    // A property has been read and stored: its Object Details lines, script item and source line.
    [[nodiscard]] virtual RunError PropertyRead(StreamPlace& place, const PropertyItem& item) = 0;
    // A picture value has been read for the property: its file for the Image Pool. False when the
    // file could not be written.
    [[nodiscard]] virtual bool PictureRead(StreamPlace& place, const PictureProperty& property,
                                           const PictureValue& picture) = 0;
    // A value the IDE keeps in the form's companion file (a picture, a List or ItemData, an OLE
    // container's object) has been
    // read: its `size` bytes from `start`, as the target holds them, are that file's entry. Gives
    // the reference that names the entry ("Form1.frx":0000), "" when none was written.
    [[nodiscard]] virtual std::string CompanionEntryRead(StreamPlace& place, FileOffset start, std::uint64_t size) = 0;
    // An OLE control's embedded object has been read: the name of the file it was written to, which
    // Object Details shows, "" when none was written (a file that cannot be written does not stop
    // the run).
    [[nodiscard]] virtual std::string ObjectDataRead(StreamPlace& place, const ObjectData& object) = 0;
    // The end code: the Verbose listing when asked for, then the object's source lines.
    virtual void StreamEnded(StreamPlace& place) = 0;
    // A block closes at the depth it was open: its End lines.
    virtual void BlockClosed(int depth, std::string_view nestingText) = 0;
    // A menu item closes inside a menu level.
    virtual void MenuItemClosed(int depth) = 0;
    // The form data ends inside a menu level.
    virtual void FormEndedInMenu() = 0;
    // Lets the window catch up; an Abort becomes the returned status.
    [[nodiscard]] virtual RunError Yield() = 0;
};

}  // namespace redere6
