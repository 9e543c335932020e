#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "target/model/Cursor.h"

namespace redere6 {

// The names one directory of the target (its imports, its exports) keeps. Each name costs what a
// well-formed file spends on it: its text, its terminator and at least six bytes of the table
// that leads to it (a 4-byte pointer and a 2-byte hint or ordinal). Together they fit in the file;
// once a name does not fit, it and every later one are left out unread, so tables whose entries
// all point at one long name cannot make the run read or keep it over and over.
class NameAllowance {
public:
    explicit NameAllowance(std::uint64_t fileLength) : left_(fileLength) {}

    // The name at the cursor, as a view into the target cut to Cursor::kMaxNameLength; nullopt
    // when it is left out.
    std::optional<std::string_view> Take(Cursor& cursor);

    std::uint64_t LeftOut() const { return leftOut_; }

private:
    static constexpr std::uint64_t kTableBytesPerName = 6;

    std::uint64_t left_;
    std::uint64_t leftOut_ = 0;
};

}  // namespace redere6
