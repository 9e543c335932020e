#pragma once

// The code section being written, whose RVA equals its file offset, and the uninitialised
// data section that it refers to. Structures point at each other through labels, resolved
// once both sections are placed.

#include <cstdint>
#include <vector>

#include "tests/support/ByteBuffer.h"

namespace testsupport {

struct Label {
    size_t id = 0;
};

class CodeSection {
public:
    explicit CodeSection(uint32_t rva) : rva_(rva) {}

    ByteBuffer& Out() { return out_; }
    uint32_t Offset() const { return rva_ + static_cast<uint32_t>(out_.Size()); }

    Label NewLabel();
    void Bind(Label label);
    Label Here();
    Label ReserveData(uint32_t size);  // a block of the data section

    void Address(Label target, uint32_t addend = 0);  // image address of the target
    void Rva(Label target);
    void Rel32(Label target);  // displacement from the end of these four bytes

    uint32_t OffsetOf(Label codeLabel) const;  // file offset of a code label
    uint32_t DataSize() const { return dataSize_; }

    // Writes every reference; the section's bytes stay in Out() for further patching.
    void Resolve(uint32_t imageBase, uint32_t dataRva);

private:
    enum class Where { Unbound, Code, Data };
    struct Target {
        Where where = Where::Unbound;
        uint32_t offset = 0;
    };
    enum class Kind { Absolute, Rva, Rel32 };
    struct Fixup {
        size_t at;
        Label target;
        Kind kind;
        uint32_t addend;
    };

    uint32_t RvaOf(Label label, uint32_t dataRva) const;
    void AddFixup(Label target, Kind kind, uint32_t addend);

    uint32_t rva_;
    ByteBuffer out_;
    std::vector<Target> targets_;
    std::vector<Fixup> fixups_;
    uint32_t dataSize_ = 0;
};

}  // namespace testsupport
