#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace redere6 {

// How a property's value bytes are named and typed in the script.
enum class ValueShape : std::uint8_t {
    Plain,       // one array of the value's bytes
    NarrowText,  // a length word, then the text of one byte per character and its 0 byte
    WideText,    // a length word, then the text of two bytes per character
    Position,    // Left, Top, Width, Height: four words, or four double words
    Picture,     // a block named once and typed in groups of 8 bytes
};

// One property id of a kind and how its value is annotated. The names are the texts that follow
// the item prefix: for the form kinds right after the form's name ("_Caption"), for the controls
// after "(" and the index text (")_Caption"), exactly as the kind's table gives them.
struct AnnotationRow {
    std::uint8_t Id = 0;
    ValueShape Shape = ValueShape::Plain;
    // Plain, Picture: {value}. NarrowText, WideText: {length word, text}. Position: {left, top,
    // width, height}.
    std::array<std::string_view, 4> Names{};
};

// How a kind's item names begin.
enum class NamePolicy : std::uint8_t {
    FormKind,     // the form's name, then the suffix
    ControlKind,  // the form's name, "_", the control's name, "(", the index text, then the suffix
    Menu,         // the menu item's name, "(", the index text, then the suffix
};

// The annotation table of one form or control kind.
struct AnnotationTable {
    std::string_view Kind;
    NamePolicy Policy = NamePolicy::ControlKind;
    std::span<const AnnotationRow> Rows;        // by ascending id
    std::span<const std::uint8_t> Unannotated;  // ids the kind's reader decodes but never annotates
};

// The tables of the five form kinds and the twenty-one intrinsic control kinds.
const AnnotationTable& FormAnnotations();
const AnnotationTable& MdiFormAnnotations();
const AnnotationTable& UserControlAnnotations();
const AnnotationTable& PropertyPageAnnotations();
const AnnotationTable& UserDocumentAnnotations();
const AnnotationTable& TimerAnnotations();
const AnnotationTable& LineAnnotations();
const AnnotationTable& MenuAnnotations();
const AnnotationTable& ShapeAnnotations();
const AnnotationTable& ImageAnnotations();
const AnnotationTable& HScrollBarAnnotations();
const AnnotationTable& VScrollBarAnnotations();
const AnnotationTable& DriveListBoxAnnotations();
const AnnotationTable& DirListBoxAnnotations();
const AnnotationTable& FileListBoxAnnotations();
const AnnotationTable& CommandButtonAnnotations();
const AnnotationTable& OptionButtonAnnotations();
const AnnotationTable& FrameAnnotations();
const AnnotationTable& DataAnnotations();
const AnnotationTable& ListBoxAnnotations();
const AnnotationTable& ComboBoxAnnotations();
const AnnotationTable& PictureBoxAnnotations();
const AnnotationTable& LabelAnnotations();
const AnnotationTable& TextBoxAnnotations();
const AnnotationTable& CheckBoxAnnotations();
const AnnotationTable& OleAnnotations();

}  // namespace redere6
