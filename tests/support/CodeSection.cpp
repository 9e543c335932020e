/*
 * Hands out labels that are later bound to an offset in the code bytes or to a block of the data
 * section, and records each reference as a fixup over a zero placeholder. Resolve, once the image
 * base and data RVA are known, turns every fixup into its final value. A referenced label still
 * unbound at Resolve makes it throw std::logic_error.
 */
#include "tests/support/CodeSection.h"

#include <stdexcept>

namespace testsupport {

Label CodeSection::NewLabel() {
    targets_.push_back({});
    return Label{targets_.size() - 1};
}

// Binding the same label again moves it to the new position.
void CodeSection::Bind(Label label) { targets_.at(label.id) = {Where::Code, static_cast<uint32_t>(out_.Size())}; }

Label CodeSection::Here() {
    Label label = NewLabel();
    Bind(label);
    return label;
}

Label CodeSection::ReserveData(uint32_t size) {
    Label label = NewLabel();
    targets_[label.id] = {Where::Data, dataSize_};
    // Blocks are rounded up to four bytes, so a 5-byte request advances the data size by 8.
    dataSize_ += (size + 3) & ~3u;
    return label;
}

void CodeSection::AddFixup(Label target, Kind kind, uint32_t addend) {
    // The fixup remembers where its four placeholder bytes start before they are written.
    fixups_.push_back({out_.Size(), target, kind, addend});
    out_.U32(0);
}

void CodeSection::Address(Label target, uint32_t addend) { AddFixup(target, Kind::Absolute, addend); }
void CodeSection::Rva(Label target) { AddFixup(target, Kind::Rva, 0); }
void CodeSection::Rel32(Label target) { AddFixup(target, Kind::Rel32, 0); }

uint32_t CodeSection::OffsetOf(Label codeLabel) const {
    const Target& target = targets_.at(codeLabel.id);
    if (target.where != Where::Code) throw std::logic_error("not a bound code label");
    return rva_ + target.offset;
}

uint32_t CodeSection::RvaOf(Label label, uint32_t dataRva) const {
    const Target& target = targets_.at(label.id);
    switch (target.where) {
        case Where::Code: return rva_ + target.offset;
        case Where::Data: return dataRva + target.offset;
        case Where::Unbound: break;
    }
    throw std::logic_error("reference to an unbound label");
}

void CodeSection::Resolve(uint32_t imageBase, uint32_t dataRva) {
    for (const Fixup& fixup : fixups_) {
        uint32_t targetRva = RvaOf(fixup.target, dataRva);
        uint32_t value = 0;
        switch (fixup.kind) {
            case Kind::Absolute: value = imageBase + targetRva + fixup.addend; break;
            case Kind::Rva: value = targetRva; break;
            // Measured from the end of the field: a field at offset 0x10 in a section at RVA
            // 0x1000 targeting RVA 0x1040 gets 0x1040 - 0x1014 = 0x2C.
            case Kind::Rel32: value = targetRva - (rva_ + static_cast<uint32_t>(fixup.at) + 4); break;
        }
        out_.PatchU32(fixup.at, value);
    }
}

}  // namespace testsupport
