#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "idc/AnnotationTable.h"
#include "idc/ScriptLines.h"

namespace redere6 {

// Whose property the items name: the form, and for a control its name and, for a control-array
// member, the Index its block header carries.
struct ItemOwner {
    std::string_view FormName;
    std::string_view ControlName;
    std::optional<std::uint16_t> ArrayIndex;
};

// One decoded property: its id, the image address of its value (the id byte lies before it), the
// value's size as its reader counts it and, for a text property, the decoded text.
struct AnnotatedValue {
    std::uint8_t Id = 0;
    std::uint64_t Address = 0;
    std::uint64_t Size = 0;
    std::string_view Text;
};

// Writes the items of one property by its kind's table: the id byte's signature item, then the
// value item of the id's row (none for an id without a row; nothing at all for an id the kind
// never annotates). Returns the value's size as the items count it: a text's bytes with its 0
// byte (narrow) or its two bytes per character (wide), else the size given. Nothing is written,
// and the size stays, while the script is not written.
std::uint64_t AnnotateProperty(const ScriptLines& lines, const AnnotationTable& table, const ItemOwner& owner,
                               const AnnotatedValue& value);

}  // namespace redere6
