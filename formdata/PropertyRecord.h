#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// How a property record holds a field: 16-bit integers keep -1 for True and 0 for False unless
// the property is an enumeration; doubles hold colours, positions and other 32-bit values.
enum class FieldType : std::uint8_t { Integer, Double, Text };

// One field of a kind's property record: its name (the VB property name, or a name of the record
// such as FontName or UserControlHasDC), its type and its default.
struct RecordField {
    std::string_view Name;
    FieldType Type = FieldType::Integer;
    double Number = 0;
    std::string_view Text = {};
    // Kept by a reset: the DataFormat fields keep the previous control's values.
    bool KeptOnReset = false;
};

// The fields of one kind's record, Name first, then in alphabetical order of the property names.
struct RecordLayout {
    std::string_view Kind;
    std::span<const RecordField> Fields;

    // The field's index, or -1 when the kind has no such field.
    int Find(std::string_view name) const;
};

// The design-time property values of the object being read: a typed slot vector that readers fill
// and the displays and line formatters read by field name. Asking for a field the kind does not
// have is a programming error (a debug build asserts).
class PropertyRecord {
public:
    explicit PropertyRecord(const RecordLayout& layout);

    const RecordLayout& Layout() const { return *layout_; }
    // Every field back to its default (KeptOnReset fields excepted); no entry named.
    void Reset();

    double Number(std::string_view field) const;
    std::int16_t Integer(std::string_view field) const;
    const std::string& Text(std::string_view field) const;
    void SetNumber(std::string_view field, double value);
    void SetText(std::string_view field, std::string value);

    // The reference to the companion-file entry that holds the property's value ("Form1.frx":0000),
    // "" when the value has no entry.
    const std::string& Entry(std::string_view field) const;
    void SetEntry(std::string_view field, std::string reference);

private:
    std::size_t Slot(std::string_view field) const;

    const RecordLayout* layout_;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
    std::vector<std::string> entries_;
};

}  // namespace redere6
