#include "target/model/NameAllowance.h"

#include <algorithm>

namespace redere6 {

std::optional<std::string_view> NameAllowance::Take(Cursor& cursor) {
    std::optional<std::string_view> name;
    if (left_ > kTableBytesPerName) name = cursor.ViewAnsiZ(left_ - kTableBytesPerName);
    if (!name) {
        left_ = 0;
        ++leftOut_;
        return std::nullopt;
    }
    // The terminator and the table bytes are paid for too; a name cut off by the file's end had none.
    left_ -= std::min(left_, name->size() + 1 + kTableBytesPerName);
    return name->substr(0, Cursor::kMaxNameLength);
}

}  // namespace redere6
