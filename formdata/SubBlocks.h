#pragma once

#include <cstdint>
#include <string>

namespace redere6 {

// A persisted font as the form data holds it, decoded.
struct FontBlock {
    double CharsetWord = 0;
    double FlagsWord = 0;
    double Weight = 0;
    double RawSize = 0;  // ten-thousandths of a point
    std::int16_t NameLength = 0;
    std::string Name;
    std::int16_t Bold = 0;
    std::int16_t Charset = 0;
    std::int16_t Italic = 0;
    double Size = 0;  // whole points
    std::int16_t Strikethrough = 0;
    std::int16_t Underline = 0;
};

// A persisted data format as the form data holds it, decoded. One per run: a reset of the form's
// readers clears it, and a control without a DataFormat shows the last one read.
struct DataFormatBlock {
    std::int16_t Type = 0;
    std::string Format;
    std::int16_t HaveTrueFalseNull = 0;
    std::string TrueValue;
    std::string FalseValue;
    std::string NullValue;
    std::int16_t FirstDayOfWeek = 0;
    std::int16_t FirstWeekOfYear = 0;
    std::int16_t Lcid = 0;
    std::int16_t SubFormatType = 0;
};

}  // namespace redere6
