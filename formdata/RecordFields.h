#pragma once

#include "formdata/PropertyRecord.h"

namespace redere6 {

// The record of the form object, shared by the five form kinds.
const RecordLayout& FormRecordFields();
// The record of a Label.
const RecordLayout& LabelRecordFields();
// The record of a menu item.
const RecordLayout& MenuRecordFields();
// The records of the other intrinsic control kinds.
const RecordLayout& PictureBoxRecordFields();
const RecordLayout& TextBoxRecordFields();
const RecordLayout& FrameRecordFields();
const RecordLayout& CommandButtonRecordFields();
const RecordLayout& CheckBoxRecordFields();
const RecordLayout& OptionButtonRecordFields();
const RecordLayout& ComboBoxRecordFields();
const RecordLayout& ListBoxRecordFields();
const RecordLayout& HScrollBarRecordFields();
const RecordLayout& VScrollBarRecordFields();
const RecordLayout& TimerRecordFields();
const RecordLayout& DriveListBoxRecordFields();
const RecordLayout& DirListBoxRecordFields();
const RecordLayout& FileListBoxRecordFields();
const RecordLayout& ShapeRecordFields();
const RecordLayout& LineRecordFields();
const RecordLayout& ImageRecordFields();
const RecordLayout& DataRecordFields();
const RecordLayout& OleRecordFields();

}  // namespace redere6
