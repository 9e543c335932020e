/*
 * Turns a data-format block into its Object Details lines by finding its Type and SubFormatType
 * pair in a fixed table. The matching entry supplies the headline, and its Follows value decides
 * what comes next: one format-text line, the three Boolean texts, or nothing. Each follow-up line
 * is indented three spaces, with its value passed through OneLine. A pair missing from the table
 * yields an empty vector, so the block adds no line at all.
 */
#include "target/output/DataFormatLines.h"

#include <string_view>

#include "platform/store/FileStore.h"

namespace redere6 {

namespace {

// Says what follows an entry's headline.
enum class Follows : std::uint8_t { Nothing, FormatText, BooleanTexts };

// One table entry. A block matches only when both its Type and its SubFormatType equal the
// entry's.
struct NamedFormat {
    std::int16_t Type;
    std::int16_t SubFormatType;
    std::string_view Headline;
    Follows Then;
};

// Two headlines lack their comma; the reports have always shown them so.
constexpr NamedFormat kNamedFormats[] = {
    {0, 0, "DataFormat, Type: General", Follows::Nothing},
    {1, 0, "DataFormat, Type: Custom", Follows::FormatText},
    {1, 1, "DataFormat, Type: Number", Follows::FormatText},
    {1, 2, "DataFormat, Type: Currency", Follows::FormatText},
    {1, 3, "DataFormat, Type: Date", Follows::FormatText},
    {1, 4, "DataFormat Type: Time", Follows::FormatText},
    {1, 5, "DataFormat, Type: Percentage", Follows::FormatText},
    {1, 6, "DataFormat Type: Scientific", Follows::FormatText},
    {2, 9, "DataFormat, Type: Picture", Follows::Nothing},
    {5, 7, "DataFormat, Type: Boolean", Follows::BooleanTexts},
    {4, 8, "DataFormat, Type: Checkbox", Follows::Nothing},
};

}  // namespace

// Searches the table in order and builds lines from the first entry matching both numbers. For
// example, Type 1 with SubFormatType 4 gives "DataFormat Type: Time" and then "   DataFormat,
// Format: " plus the format text. Type 5 with SubFormatType 7 gives the Boolean headline and three
// text lines.
std::vector<std::string> DataFormatLines(const DataFormatBlock& format) {
    for (const NamedFormat& named : kNamedFormats) {
        if (named.Type != format.Type || named.SubFormatType != format.SubFormatType) continue;
        std::vector<std::string> lines{std::string(named.Headline)};
        if (named.Then == Follows::FormatText) lines.push_back("   DataFormat, Format: " + OneLine(format.Format));
        // The Boolean texts always come in the order True, False, Null.
        if (named.Then == Follows::BooleanTexts) {
            lines.push_back("   DataFormat, TrueValue: " + OneLine(format.TrueValue));
            lines.push_back("   DataFormat, FalseValue: " + OneLine(format.FalseValue));
            lines.push_back("   DataFormat, NullValue: " + OneLine(format.NullValue));
        }
        return lines;
    }
    // An unknown pair, such as Type 1 with SubFormatType 7, falls through to an empty result.
    return {};
}

}  // namespace redere6
