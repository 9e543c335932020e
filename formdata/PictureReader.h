#pragma once

#include "formdata/PictureProperties.h"
#include "formdata/PictureValue.h"
#include "target/model/Cursor.h"
#include "target/model/RunError.h"

namespace redere6 {

// Reads the picture value of `property` with the cursor at the byte after its id: the dwords A, B
// and the count N of picture bytes, then the picture bytes. The Icon of a form kind whose A is
// 0xFFFFFFFF is the default icon and ends there. The picture's kind is Unknown when its bytes are
// of no kind the property takes; they are skipped all the same. The cursor ends after the value.
// `failure` is the reader's own error, returned when the value runs past the cursor's view; N is
// checked against the bytes left before any picture byte is looked at.
[[nodiscard]] RunError ReadPictureValue(Cursor& cursor, const PictureProperty& property, RunError failure,
                                        PictureValue& picture);

}  // namespace redere6
