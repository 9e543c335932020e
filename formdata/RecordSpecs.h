#pragma once

#include "formdata/PropertyRecord.h"

namespace redere6 {

// The record of the form object, shared by the five form kinds.
const RecordSpec& FormRecordSpec();
// The record of a Label.
const RecordSpec& LabelRecordSpec();
// The record of a menu item.
const RecordSpec& MenuRecordSpec();

}  // namespace redere6
