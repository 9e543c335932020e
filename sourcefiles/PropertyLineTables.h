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

}  // namespace redere6
