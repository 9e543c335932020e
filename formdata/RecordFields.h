#pragma once

#include "formdata/PropertyRecord.h"

namespace redere6 {

// The record of the form object, shared by the five form kinds.
const RecordLayout& FormRecordFields();
// The record of a Label.
const RecordLayout& LabelRecordFields();
// The record of a menu item.
const RecordLayout& MenuRecordFields();

}  // namespace redere6
