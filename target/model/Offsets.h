#pragma once

#include <compare>
#include <cstdint>

namespace redere6 {

// A number that means one kind of place: two kinds never mix without saying so.
template <typename Tag, typename Number>
class PlaceValue {
public:
    constexpr PlaceValue() = default;
    constexpr explicit PlaceValue(Number value) : value_(value) {}
    constexpr Number Value() const { return value_; }
    constexpr auto operator<=>(const PlaceValue&) const = default;

private:
    Number value_ = 0;
};

// A 0-based position in the target file.
class FileOffset : public PlaceValue<struct FileOffsetTag, std::uint64_t> {
public:
    using PlaceValue::PlaceValue;
    constexpr FileOffset operator+(std::uint64_t count) const { return FileOffset(Value() + count); }
    // The distance from an earlier offset.
    constexpr std::uint64_t operator-(FileOffset earlier) const { return Value() - earlier.Value(); }
    // The 1-based position the file service counts, as the Error dialog shows it.
    constexpr std::uint64_t Position1() const { return Value() + 1; }
};

// A virtual address of the loaded image: ImageBase plus a relative address.
class ImageAddress : public PlaceValue<struct ImageAddressTag, std::uint32_t> {
public:
    using PlaceValue::PlaceValue;
};

// An address relative to ImageBase, as the PE headers keep them.
class Rva : public PlaceValue<struct RvaTag, std::uint32_t> {
public:
    using PlaceValue::PlaceValue;
};

}  // namespace redere6
