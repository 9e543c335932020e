#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formdata/ControlKind.h"
#include "formdata/FormHeaderReader.h"
#include "target/output/EnumTexts.h"

namespace redere6 {

// How one row of a kind's display table shows its record field in Object Details. Every form
// adds one line "label + value", except the sign fixes, which add none, and the page and item
// lists and the data format, which add as many as they hold.
enum class DisplayForm : std::uint8_t {
    Name,             // label + Name + " (" + the shown kind text + ")"
    Text,             // label + the text field
    TextWhenSet,      // label + the text field; no line when the field is empty
    Number,           // label + the field in decimal
    Colour,           // label (ending "&H") + the field's 32-bit hex; a negative field as two's complement
    TrueIfNotZero,    // label + "True" when the field is not 0, else "False"
    TrueIfMinusOne,   // label + "True" when the field is -1, else "False"
    Enumerated,       // label + the field's text in the row's enumeration
    Index,            // label + the field in decimal; label alone when the field is negative
    LowByte,          // label + the field's low byte in decimal (0 to 255)
    SingleBits,       // label + the Single whose 32 bits the field holds, in decimal
    PageList,         // label + one page name per line; label + "(None)" when there is none
    ItemList,         // label + one list item per line; no line when the list is empty
    DataFormat,       // the data-format lines of the last data-format block read
    FixFormSigns,     // Left and Top above 2^31 lose 2^32, written back into the record
    FixControlSigns,  // the same for a long position; a short one's above 32768 lose 65536
    FixSign,          // the field above 2^31 loses 2^32, written back into the record
};

// The kind texts the form-kind readers hand the display, as bits a row can ask for.
enum ShownKindBits : std::uint8_t {
    kAnyShownKind = 0,
    kShownSdi = 1,
    kShownMdi = 2,
    kShownUc = 4,
    kShownPp = 8,
    kShownAxd = 16,
};

// The bit of a kind text ("SDI" ...); 0 for "" and every text no row asks for.
std::uint8_t ShownKindBit(std::string_view shownKind);

// One line (or sign fix) of a property's display. The rows of one property stand together; a
// property whose display depends on the kind text has one run of rows per kind text, the run
// for any kind text last.
struct DisplayRow {
    std::uint8_t Id = 0;
    std::uint8_t ShownKinds = kAnyShownKind;  // the kind texts this run serves; 0: any
    DisplayForm Form = DisplayForm::Text;
    std::string_view Label;
    std::string_view Field;
    const Enumeration* Texts = nullptr;
};

// What Object Details shows of one kind: its rows and its Verbose listing.
struct KindDisplay {
    std::string_view Kind;
    std::span<const DisplayRow> Rows;
    // The ids of the listing, in its order.
    std::span<const std::uint8_t> ListingOrder;
    // The kind text the kind's reader hands the display for these ids; the listing passes it for
    // them and "" for every other id.
    std::string_view ListingKindText;
    std::span<const std::uint8_t> ListingKindTextIds;
    // Ids that add nothing while the stream is read, not even an offset line; the listing still
    // shows those it names.
    std::span<const std::uint8_t> QuietIds = {};
};

// The display of a form kind; a designer's shows its name line only.
const KindDisplay* FormKindDisplay(FormKind kind);
// The display of an intrinsic control kind; nullptr for an external control.
const KindDisplay* ControlKindDisplay(ControlKind kind);

// The control kinds' displays, one table file each, registered with ControlKindDisplay.
const KindDisplay& LabelDisplay();
const KindDisplay& PictureBoxDisplay();
const KindDisplay& TextBoxDisplay();
const KindDisplay& FrameDisplay();
const KindDisplay& CommandButtonDisplay();
const KindDisplay& CheckBoxDisplay();
const KindDisplay& OptionButtonDisplay();
const KindDisplay& ComboBoxDisplay();
const KindDisplay& ListBoxDisplay();
const KindDisplay& HScrollBarDisplay();
const KindDisplay& VScrollBarDisplay();
const KindDisplay& TimerDisplay();
const KindDisplay& DriveListBoxDisplay();
const KindDisplay& DirListBoxDisplay();
const KindDisplay& FileListBoxDisplay();
const KindDisplay& ShapeDisplay();
const KindDisplay& LineDisplay();
const KindDisplay& ImageDisplay();
const KindDisplay& DataDisplay();
const KindDisplay& OleDisplay();
const KindDisplay& MenuDisplay();

// Enumerations several kinds share.
extern const Enumeration kMousePointerNames;
extern const Enumeration kAppearanceNames;
extern const Enumeration kOleDropModeNames;
extern const Enumeration kAutomaticModeNames;  // DragMode and OLEDragMode: 1 Automatic, else Manual
extern const Enumeration kImeModeNames;

}  // namespace redere6
