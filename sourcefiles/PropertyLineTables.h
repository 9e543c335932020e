#pragma once

#include "sourcefiles/PropertyLineTable.h"

namespace redere6 {

// The line tables of the form kinds, built once from the Form's rows.
const LineTable& FormLineTable();
const LineTable& MdiFormLineTable();
const LineTable& UserControlLineTable();
const LineTable& PropertyPageLineTable();
const LineTable& UserDocumentLineTable();
// The line table of the Label.
const LineTable& LabelLineTable();
// The line tables of the other control kinds.
const LineTable& MenuLineTable();
const LineTable& PictureBoxLineTable();
const LineTable& TextBoxLineTable();
const LineTable& FrameLineTable();
const LineTable& CommandButtonLineTable();
const LineTable& CheckBoxLineTable();
const LineTable& OptionButtonLineTable();
const LineTable& ComboBoxLineTable();
const LineTable& ListBoxLineTable();
const LineTable& HScrollBarLineTable();
const LineTable& VScrollBarLineTable();
const LineTable& TimerLineTable();
const LineTable& DriveListBoxLineTable();
const LineTable& DirListBoxLineTable();
const LineTable& FileListBoxLineTable();
const LineTable& ShapeLineTable();
const LineTable& LineLineTable();
const LineTable& ImageLineTable();
const LineTable& DataLineTable();
const LineTable& OleLineTable();

}  // namespace redere6
