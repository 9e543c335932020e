#include "apicatalogue/DeclareLookup.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "apicatalogue/ApiCatalogue.h"
#include "platform/AsciiCase.h"

namespace redere6 {

namespace {

// The target's library name, lower-cased, equals the catalogue's lower-case name.
bool NamesLibrary(std::string_view library, std::string_view name) {
    return library.size() == name.size() &&
           std::equal(library.begin(), library.end(), name.begin(), [](char l, char n) { return AsciiLower(l) == n; });
}

const DeclareCatalogue* SelectCatalogue(std::span<const DeclareCatalogue> catalogues, std::string_view library) {
    for (const DeclareCatalogue& catalogue : catalogues) {
        if (NamesLibrary(library, catalogue.NameWithExtension)) return &catalogue;
        if (!catalogue.BareName.empty() && NamesLibrary(library, catalogue.BareName)) return &catalogue;
    }
    return nullptr;
}

// Finds a non-empty routine inside entries, ignoring ASCII case, without copying any entry: Horspool's
// search, the routine lower-cased once and each entry byte as it is compared; a letter's skip holds for
// both its cases. A routine that no entry holds passes over most bytes of the catalogue unread.
class CaselessSearch {
public:
    explicit CaselessSearch(std::string_view part) : part_(AsciiLower(std::string(part))) {
        skip_.fill(part_.size());
        for (std::size_t i = 0; i + 1 < part_.size(); ++i) {
            const std::size_t shift = part_.size() - 1 - i;
            skip_[static_cast<unsigned char>(part_[i])] = shift;
            skip_[static_cast<unsigned char>(AsciiUpper(part_[i]))] = shift;
        }
    }

    bool In(std::string_view text) const {
        const std::size_t length = part_.size();
        for (std::size_t at = 0; at + length <= text.size();
             at += skip_[static_cast<unsigned char>(text[at + length - 1])]) {
            if (std::equal(part_.begin(), part_.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                           [](char p, char t) { return p == AsciiLower(t); }))
                return true;
        }
        return false;
    }

private:
    std::string part_;
    std::array<std::size_t, 256> skip_{};
};

const DeclareEntry* FindEntry(std::span<const DeclareEntry> entries, std::string_view routine) {
    const auto byKey = std::find_if(entries.begin(), entries.end(), [&](const DeclareEntry& entry) {
        return EqualIgnoringAsciiCase(entry.Key, routine);
    });
    if (byKey != entries.end()) return &*byKey;
    const CaselessSearch search(routine);
    const auto byText = std::find_if(entries.begin(), entries.end(),
                                     [&](const DeclareEntry& entry) { return search.In(entry.Statement); });
    return byText != entries.end() ? &*byText : nullptr;
}

}  // namespace

std::string LookupDeclare(std::span<const DeclareCatalogue> catalogues, std::string_view library,
                          std::string_view routine) {
    if (!routine.empty()) {
        if (const DeclareCatalogue* catalogue = SelectCatalogue(catalogues, library))
            if (const DeclareEntry* entry = FindEntry(catalogue->Entries, routine))
                return std::string(entry->Statement);
    }
    return FallbackDeclareLine(library, routine);
}

}  // namespace redere6
