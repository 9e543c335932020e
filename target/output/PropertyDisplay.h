#pragma once

#include <cstdint>
#include <string_view>

#include "formdata/FormDataSink.h"
#include "target/model/RunError.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Object Details of one property of the object being read (the form object or a control), from
// its record, by its kind's display table; id 255 is the Name. `shownKind` is the kind text the
// form kinds' readers hand over ("SDI", "UC" ...), "" for the rest. While the run lists every
// property at the end code instead (Verbose), a stream's property adds no line, only its offset
// line. Then the offset line, when offsets are shown, and the spill of a long list. An id its kind
// keeps quiet (a menu item's IndentNext and unnamed text) adds nothing at all. A position
// brings Left and Top into signed range in the record as it shows them.
// An id the kind cannot show adds nothing and gives BadFormDisplayData for a form kind, the
// kind's "Bad Display Data" code for a control ((kind + 1) x 1000 + 89).
[[nodiscard]] RunError ShowProperty(OutputContext& ctx, StreamPlace& place, std::uint8_t id,
                                    std::string_view shownKind);

// The kind text of a name line: the form kind's ("SDI", "DOB" ...) for a form object, "" for a control.
std::string_view NameKindText(const StreamPlace& place);

// The Verbose listing at the end code: the lines of every property of the kind, read or not, in
// the kind's fixed order, each followed by the offset line of the place; the name line with its
// NameKindText. An id that cannot be shown does not stop the listing; the first such error is
// returned.
[[nodiscard]] RunError ShowAllProperties(OutputContext& ctx, StreamPlace& place);

}  // namespace redere6
