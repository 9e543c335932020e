#pragma once

#include <cstdint>
#include <string_view>

#include "formdata/ControlKind.h"
#include "formdata/PropertyRecord.h"
#include "formdata/PropertyRows.h"

namespace redere6 {

// What the kind byte of a control block header selects. An external control has no record and no
// rows: its block is passed over by its length.
struct ControlKindInfo {
    ControlKind Kind = ControlKind::Label;
    std::string_view SourceClass;  // "VB.Label"; empty for an external control
    std::string_view NestingText;  // "LABEL", "FORM MENU", "EXTERNAL CONTROL"
    std::string_view Banner;       // the Object Details banner
    int OrderReason = 0;           // the reason of the kind's order error
    const RecordLayout* Record = nullptr;
    RowTable Rows = {};

    // (kind + 1) x 1000 + reason: a control reader's error codes.
    int Code(int reason) const { return (static_cast<int>(Kind) + 1) * 1000 + reason; }
    int OrderError() const { return Code(OrderReason); }
};

// The control kind of a kind byte, or null for a byte of no kind.
const ControlKindInfo* ControlKindOf(std::uint8_t kind);
// Every control kind, kind bytes ascending.
std::span<const ControlKindInfo> ControlKinds();

inline constexpr int kRunTimeSubscriptReason = 91;
inline constexpr int kRunTimeFailureReason = 93;
inline constexpr int kExternalControlPlace = 210;
inline constexpr int kExternalBlockEndReason = 99;

}  // namespace redere6
