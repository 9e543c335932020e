/*
 * Builds the probe's synthetic image and the run model that matches it. ProbeImage fills a zeroed
 * buffer of kCodeOffset bytes through Layout, writing each structure a describer may follow and
 * the data pool that points at them, then appends the instruction and kTrailingZeros zeros.
 * SetProbeModel gives a RunContext the same offsets and names, so the two must be changed
 * together. ProbeImage writes kSlots into the pool, and ProbePoolSlots exposes the same slots with
 * their descriptions for the listings.
 */
#include "tools/probe/ProbeImage.h"

#include <array>
#include <initializer_list>

#include "target/model/LayoutsObjectInfo.h"

namespace probe {

namespace {

// File offsets of the structures laid out by hand. Each must lie below kCodeOffset, the size of
// the buffer Layout writes into.
constexpr std::uint32_t kModuleInfoOffset = 0x180;
constexpr std::uint32_t kDescriptorOffset = 0x200;
constexpr std::uint16_t kProcedureLength = 0x30;
constexpr std::uint32_t kDeclareRecordOffset = 0x220;
constexpr std::uint32_t kLibraryNameOffset = 0x240;
constexpr std::uint32_t kRoutineNameOffset = 0x250;
constexpr std::uint32_t kImportEntryOffset = 0x260;
constexpr std::uint32_t kVectoredStubOffset = 0x270;
constexpr std::uint32_t kModuleStubOffset = 0x280;
constexpr std::uint32_t kDeclareStubOffset = 0x290;
constexpr std::uint32_t kLabelGuidOffset = 0x2A0;
constexpr std::uint32_t kHelloOffset = 0x2C0;
constexpr std::uint32_t kLineBreakOffset = 0x2D0;

// Turns a file offset into the address the run sees: At(0x2C0) is 0x4002C0.
constexpr std::uint32_t At(std::uint32_t offset) { return kImageBase + offset; }

// Slot i is written at kPoolOffset + 4*i, so slot 1 lies at 0x304. The operand patterns in
// RangeListing refer to slots by these indices.
constexpr std::array<PoolSlot, 9> kSlots{{
    {0, "zero"},
    {At(kHelloOffset), "UTF-16 \"Hello\""},
    {At(kLineBreakOffset), "UTF-16 \"One\", CR LF, \"Two\""},
    {At(kVectoredStubOffset), "vectored call stub through the import entry of rtcMsgBox"},
    {At(kModuleStubOffset), "module procedure stub of a procedure of modCalls"},
    {At(kDeclareStubOffset), "Declare stub of user32 MessageBoxA"},
    {At(kObjectInfoOffset), "ObjectInfo of the form frmMain"},
    {At(kLabelGuidOffset), "interface GUID of the Label class (33AD4ED9-6699-11CF-B70C00AA0060D393)"},
    {0x1000, "an address below the image base"},
}};

// Writes little-endian values into the image through at(), so a write past the end throws
// std::out_of_range; the buffer never grows.
class Layout {
public:
    explicit Layout(std::vector<std::uint8_t>& image) : image_(image) {}

    void Bytes(std::uint32_t at, std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) image_.at(at++) = b;
    }
    void Word(std::uint32_t at, std::uint16_t value) { Bytes(at, {Low(value), Low(value >> 8)}); }
    void DWord(std::uint32_t at, std::uint32_t value) {
        Bytes(at, {Low(value), Low(value >> 8), Low(value >> 16), Low(value >> 24)});
    }
    // Writes the text and then a terminating zero byte, so "user32" takes seven bytes.
    void Ansi(std::uint32_t at, std::string_view text) {
        for (char c : text) image_.at(at++) = static_cast<std::uint8_t>(c);
        image_.at(at) = 0;
    }
    // Widens each char to a 16-bit unit with a zero high byte and ends with a zero unit, so
    // "Hello" takes 12 bytes.
    void Utf16(std::uint32_t at, std::string_view text) {
        for (char c : text) {
            Word(at, static_cast<std::uint8_t>(c));
            at += 2;
        }
        Word(at, 0);
    }

private:
    static std::uint8_t Low(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

    std::vector<std::uint8_t>& image_;
};

}  // namespace

std::span<const PoolSlot> ProbePoolSlots() { return kSlots; }

std::vector<std::uint8_t> ProbeImage(std::span<const std::uint8_t> code) {
    // Bytes that are never written stay zero, so the pool slots past kSlots read as 0.
    std::vector<std::uint8_t> image(kCodeOffset, 0);
    Layout layout(image);
    // The form's ObjectInfo receives the pool's address, which lets an operand's slot index reach
    // the pool.
    layout.DWord(kObjectInfoOffset + redere6::ObjectInfoLayout::ConstantPoolAddress, At(kPoolOffset));
    layout.DWord(kDescriptorOffset + redere6::ProcedureDescriptorLayout::OwnerInfoAddress, At(kModuleInfoOffset));
    layout.Word(kDescriptorOffset + redere6::ProcedureDescriptorLayout::CodeLength, kProcedureLength);
    layout.DWord(kDeclareRecordOffset + redere6::DeclareRecordLayout::LibraryAddress, At(kLibraryNameOffset));
    layout.DWord(kDeclareRecordOffset + redere6::DeclareRecordLayout::RoutineAddress, At(kRoutineNameOffset));
    layout.Ansi(kLibraryNameOffset, "user32");
    layout.Ansi(kRoutineNameOffset, "MessageBoxA");
    layout.DWord(kImportEntryOffset, kRuntimeImportValue);
    layout.Bytes(kVectoredStubOffset, {0xFF, 0x25});
    // The stub holds the import entry's image address rather than its file offset, hence the call
    // to At.
    layout.DWord(kVectoredStubOffset + 2, At(kImportEntryOffset));
    layout.Bytes(kModuleStubOffset, {0xBA});
    layout.DWord(kModuleStubOffset + 1, At(kDescriptorOffset));
    layout.Bytes(kModuleStubOffset + 5, {0xB9, 0x00, 0x10, 0x40, 0x00, 0xFF, 0xE1});
    layout.Bytes(kDeclareStubOffset, {0xA1, 0x00, 0x20, 0x40, 0x00, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x68});
    // The Declare record's address goes into the stub at the offset DeclareStubLayout gives, after
    // the fixed bytes written above.
    layout.DWord(kDeclareStubOffset + redere6::DeclareStubLayout::RecordAddress, At(kDeclareRecordOffset));
    // 33AD4ED9-6699-11CF-B70C00AA0060D393: three little-endian fields, then eight bytes in order.
    layout.Bytes(kLabelGuidOffset,
                 {0xD9, 0x4E, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93});
    layout.Utf16(kHelloOffset, "Hello");
    layout.Utf16(kLineBreakOffset, "One\r\nTwo");
    // Each slot takes four bytes, so the nine slots fill 0x300 to 0x323.
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        layout.DWord(kPoolOffset + static_cast<std::uint32_t>(4 * i), kSlots[i].Value);

    // The buffer is exactly kCodeOffset bytes long at this point, so the instruction starts where
    // DescribeIn reads it.
    image.insert(image.end(), code.begin(), code.end());
    // The zero tail gives an instruction that runs past its bytes zeros to read rather than the
    // end of the image.
    image.resize(image.size() + kTrailingZeros, 0);
    return image;
}

void SetProbeModel(redere6::RunContext& ctx) {
    ctx.Model.ImageBase = kImageBase;
    ctx.ObjectInfoOffset = kObjectInfoOffset;
    ctx.DataPoolAddress = At(kPoolOffset);
    // frmMain is the only form and modCalls the only module, at the offsets that pool slot 6 and
    // the descriptor's owner address point to.
    ctx.Model.Forms = {{"frmMain", kObjectInfoOffset, redere6::ObjectType::Form}};
    ctx.Model.Modules = {{"modCalls", kModuleInfoOffset, redere6::ObjectType::StandardModule}};
    // Names rtcMsgBox by the import entry's address, which is the address written into the
    // vectored stub.
    ctx.Pcode.ImportSlots = {{""}, {{At(kImportEntryOffset), {0, "rtcMsgBox"}}}};
}

}  // namespace probe
