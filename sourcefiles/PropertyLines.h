#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formdata/ControlKind.h"
#include "formdata/FormHeaderReader.h"
#include "formdata/PropertyRecord.h"
#include "sourcefiles/PropertyLineTable.h"

namespace redere6 {

struct OutputContext;
class OutputList;

// The kinds whose objects get property lines in a rebuilt form file.
enum class LineKind : std::uint8_t {
    Form,
    MdiForm,
    UserControl,
    PropertyPage,
    UserDocument,
    Label,
    Menu,
    PictureBox,
    TextBox,
    Frame,
    CommandButton,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    HScrollBar,
    VScrollBar,
    Timer,
    DriveListBox,
    DirListBox,
    FileListBox,
    Shape,
    Line,
    Image,
    Data,
    Ole,
};
inline constexpr std::size_t kLineKindCount = 26;

// The line kind of a form kind or a control kind; none for a designer and an external control.
std::optional<LineKind> LineKindOf(FormKind kind);
std::optional<LineKind> LineKindOf(ControlKind kind);

// The line table of a kind.
const LineTable& LineTableOf(LineKind kind);

// The line record of every kind for one run: one text slot per line, each empty or one finished
// line with its indent. Only one object of a kind is read at a time, and a container's lines are
// written before its children are read, so one record per kind serves a whole run.
class PropertyLineRecords {
public:
    void Clear(LineKind kind);
    // Fills the slots of one property id from the record; an id without a line changes nothing.
    void Format(LineKind kind, int id, const PropertyRecord& record, int depth);
    // Appends the filled slots in the kind's write order, the Font and DataFormat as blocks, each
    // whole or not at all; a line that names one of the companion references is added whatever
    // the budget, since its entry was held for it. Gives the list's index at the kind's Place step,
    // where the run may insert that line later; none for a kind without one.
    std::optional<std::size_t> Write(LineKind kind, int depth, OutputList& list,
                                     std::vector<std::string> references) const;

    // The slot's text, "" when it is empty or the kind has no such slot.
    std::string Slot(LineKind kind, std::string_view slot) const;

private:
    std::vector<std::string>& SlotsOf(LineKind kind);
    std::array<std::vector<std::string>, kLineKindCount> slots_;
};

// The Index line of a control-array member whose kind has no line table yet (or an external
// control), at the control's depth: the rebuilt tree keeps the member's Index.
std::string ArrayIndexLine(int depth, int index);

// A control-array member whose stream does not repeat its Index keeps the one its block header
// carried: the kind's Index slot is filled from the record when the stream left it empty.
void KeepArrayIndex(OutputContext& ctx, LineKind kind, const PropertyRecord& record, int depth);

// A multi-line TextBox's Text goes into the form's companion file, as the IDE keeps it there: its
// Text line names the entry instead of holding the text.
void MoveTextToCompanion(OutputContext& ctx, LineKind kind, PropertyRecord& record, int depth);

// A Form or MDIForm whose stream holds no Icon has the icon (None), which the IDE keeps as an
// empty picture entry; the default icon is a value of its own. The other form kinds have no Icon.
void KeepNoneIcon(OutputContext& ctx, LineKind kind, PropertyRecord& record, int depth);

// The run's operations on its line records; Write appends to the current source list.
void ClearLines(OutputContext& ctx, LineKind kind);
void FormatLine(OutputContext& ctx, LineKind kind, int id, const PropertyRecord& record, int depth);
std::optional<std::size_t> WriteLines(OutputContext& ctx, LineKind kind, int depth);

// The line of a UserControl whose instances hold controls, which its Place step stands for: the
// IDE lets a control sit only inside a UserControl whose ControlContainer is True.
std::string ControlContainerLine();

}  // namespace redere6
