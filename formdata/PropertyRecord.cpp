/*
 * Holds a record as three parallel vectors, numbers, texts and entries, each indexed by the
 * field's position in the layout. Every accessor finds its slot by a linear search for the name on
 * each call.
 */
#include "formdata/PropertyRecord.h"

#include <cassert>

namespace redere6 {

int RecordLayout::Find(std::string_view name) const {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name == name) return static_cast<int>(i);
    return -1;
}

PropertyRecord::PropertyRecord(const RecordLayout& layout)
    : layout_(&layout), numbers_(layout.Fields.size()), texts_(layout.Fields.size()), entries_(layout.Fields.size()) {
    for (std::size_t i = 0; i < layout.Fields.size(); ++i) {
        numbers_[i] = layout.Fields[i].Number;
        texts_[i] = std::string(layout.Fields[i].Text);
    }
}

void PropertyRecord::Reset() {
    for (std::size_t i = 0; i < layout_->Fields.size(); ++i) {
        entries_[i].clear();
        // The entry is cleared even for a kept field, while the field's value stays.
        if (layout_->Fields[i].KeptOnReset) continue;
        numbers_[i] = layout_->Fields[i].Number;
        texts_[i] = std::string(layout_->Fields[i].Text);
    }
}

std::size_t PropertyRecord::Slot(std::string_view field) const {
    const int found = layout_->Find(field);
    assert(found >= 0 && "the kind's record has no such field");
    // In a release build an unknown name falls back to slot 0, which is Name in layouts that keep
    // Name first.
    return found < 0 ? 0 : static_cast<std::size_t>(found);
}

double PropertyRecord::Number(std::string_view field) const { return numbers_[Slot(field)]; }

std::int16_t PropertyRecord::Integer(std::string_view field) const {
    // The stored double is truncated to 16 bits. StoreNumber refuses values above 32767 for
    // Integer fields before they get here.
    return static_cast<std::int16_t>(numbers_[Slot(field)]);
}

const std::string& PropertyRecord::Text(std::string_view field) const { return texts_[Slot(field)]; }

void PropertyRecord::SetNumber(std::string_view field, double value) { numbers_[Slot(field)] = value; }

void PropertyRecord::SetText(std::string_view field, std::string value) { texts_[Slot(field)] = std::move(value); }

const std::string& PropertyRecord::Entry(std::string_view field) const { return entries_[Slot(field)]; }

void PropertyRecord::SetEntry(std::string_view field, std::string reference) {
    entries_[Slot(field)] = std::move(reference);
}

}  // namespace redere6
