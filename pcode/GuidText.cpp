/*
 * Reads a 16-byte GUID from the target file and writes its text; the returning form goes through
 * the in-place form.
 */
#include "pcode/GuidText.h"

#include <array>

#include "target/model/HexText.h"

namespace redere6 {

std::string FormatGuid(PcodeContext& pcode, FileOffset at) {
    std::string text;
    FormatGuid(pcode, at, text);
    return text;
}

void FormatGuid(PcodeContext& pcode, FileOffset at, std::string& text) {
    Cursor cursor(pcode.File, at);
    const std::array<std::uint8_t, 16> b = cursor.ReadGuid();
    pcode.Finish(cursor);
    // The GUID's last byte is kept as the run's last read value, for the error report.
    pcode.State.LastReadValue = b[15];
    AssignGuidText(text, b);
}

}  // namespace redere6
