/*
 * Names a form-kind source file's companion file, formats the references that property lines use
 * for its entries, and builds picture and text entries. CompanionFiles gathers entries for each
 * source file. Begin opens a file, and AddInPlace and Add append to it through Take, which gives
 * each entry its offset. SaveCompanionFiles then writes only the files that received an entry.
 */
#include "sourcefiles/CompanionFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "sourcefiles/OutputFolder.h"
#include "target/output/OutputContext.h"

namespace redere6 {

namespace {

struct CompanionExtension {
    std::string_view Source, Companion;
};

constexpr std::array<CompanionExtension, 5> kExtensions{{
    {".frm", ".frx"},
    {".ctl", ".ctx"},
    {".pag", ".pgx"},
    {".dob", ".dox"},
    {".Dsr", ".dsx"},
}};

}  // namespace

std::string CompanionFileName(std::string_view formFileName) {
    // The match is case-sensitive, and the name must be longer than the extension: "Form1.frm"
    // gives "Form1.frx", while ".frm" alone or "Form1.FRM" gives "".
    for (const CompanionExtension& extension : kExtensions)
        if (formFileName.size() > extension.Source.size() && formFileName.ends_with(extension.Source))
            return std::string(formFileName.substr(0, formFileName.size() - extension.Source.size())) +
                   std::string(extension.Companion);
    return {};
}

std::string EntryReference(std::string_view companionFile, std::uint64_t offset) {
    std::array<char, 24> digits{};
    // Pads to at least four upper-case hex digits, so offset 2698 gives "Form1.frx":0A8A. The
    // 24-byte buffer holds any 64-bit value.
    std::snprintf(digits.data(), digits.size(), "%04llX", static_cast<unsigned long long>(offset));
    return "\"" + std::string(companionFile) + "\":" + digits.data();
}

std::span<const std::uint8_t> EmptyPictureEntry() {
    static constexpr std::array<std::uint8_t, 12> kEntry{8, 0, 0, 0, 'l', 't', 0, 0, 0, 0, 0, 0};
    return kEntry;
}

std::vector<std::uint8_t> CompanionPictureEntry(std::span<const std::uint8_t> picture) {
    constexpr std::size_t kHead = 12;
    // Appends the low 32 bits of value, least significant byte first.
    const auto dword = [](std::vector<std::uint8_t>& out, std::uint64_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    std::vector<std::uint8_t> entry;
    entry.reserve(kHead + picture.size());
    // A 100-byte picture gives 108, then "lt\0\0", then 100, then its bytes: 112 bytes in all.
    dword(entry, picture.size() + 8);
    entry.insert(entry.end(), {'l', 't', 0, 0});
    dword(entry, picture.size());
    entry.insert(entry.end(), picture.begin(), picture.end());
    return entry;
}

std::vector<std::uint8_t> CompanionTextEntry(std::string_view text) {
    constexpr std::size_t kLongText = 0xFF;
    // A text is read from a length word: it never holds more than 0xFFFF bytes.
    const std::size_t length = std::min<std::size_t>(text.size(), 0xFFFF);
    std::vector<std::uint8_t> entry;
    entry.reserve(length + 3);
    // A 254-byte text starts with FE. A 300-byte text starts with FF 2C 01, then the text.
    if (length < kLongText) {
        entry.push_back(static_cast<std::uint8_t>(length));
    } else {
        entry.push_back(static_cast<std::uint8_t>(kLongText));
        entry.push_back(static_cast<std::uint8_t>(length & 0xFF));
        entry.push_back(static_cast<std::uint8_t>(length >> 8));
    }
    entry.insert(entry.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    return entry;
}

void CompanionFiles::Begin(std::string_view sourceFileName) {
    std::string name = CompanionFileName(sourceFileName);
    open_ = !name.empty();
    // A source file with no companion leaves open_ false, so Take gives "" until the next Begin.
    if (open_) files_.push_back({std::move(name), {}});
}

std::string CompanionFiles::Take(std::uint64_t size) {
    if (!open_) return {};
    // An entry the budget does not let the run hold is left out, and so is its reference.
    if (budget_ && !budget_->Hold(size)) return {};
    File& file = files_.back();
    // The offset is the file's size before this entry. The first entry therefore sits at 0000, and
    // a 12-byte first entry puts the next one at 000C.
    std::string reference = EntryReference(file.Name, file.Size);
    file.Size += size;
    references_.push_back(reference);
    return reference;
}

std::string CompanionFiles::AddInPlace(std::span<const std::uint8_t> entry) {
    std::string reference = Take(entry.size());
    if (!reference.empty()) files_.back().Pieces.push_back(entry);
    return reference;
}

std::string CompanionFiles::Add(std::vector<std::uint8_t> entry) {
    std::string reference = Take(entry.size());
    if (reference.empty()) return reference;
    File& file = files_.back();
    file.Built.push_back(std::move(entry));
    // The span points into the inner vector's buffer. Moving vectors as Built or files_ grows
    // keeps that buffer in place, so the span stays valid.
    file.Pieces.emplace_back(file.Built.back());
    return reference;
}

bool SaveCompanionFiles(OutputContext& ctx) {
    bool written = true;
    for (const CompanionFiles::File& file : ctx.Companions.Files())
        if (file.Size != 0) written = WriteOutputPieces(ctx, file.Name, file.Pieces) && written;
    return written;
}

}  // namespace redere6
