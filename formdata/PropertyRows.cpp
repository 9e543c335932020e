/*
 * Scans linearly, so the first row with the id wins; null when there is none.
 */
#include "formdata/PropertyRows.h"

namespace redere6 {

const PropertyRow* FindRow(RowTable rows, std::uint8_t id) {
    for (const PropertyRow& row : rows)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace redere6
