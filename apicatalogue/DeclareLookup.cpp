#include "apicatalogue/DeclareLookup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "apicatalogue/ApiCatalogue.h"
#include "apicatalogue/DeclareIndex.h"
#include "platform/AsciiCase.h"

namespace redere6 {

namespace {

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

// The default catalogues' index is built at the first lookup and kept; other catalogues (a test's) are
// indexed for each lookup.
const DeclareIndex& DefaultIndex() {
    static const DeclareIndex index(DeclareCatalogues());
    return index;
}

bool IsDefault(std::span<const DeclareCatalogue> catalogues) {
    const std::span<const DeclareCatalogue> defaults = DeclareCatalogues();
    return catalogues.data() == defaults.data() && catalogues.size() == defaults.size();
}

// An exact Key anywhere before a text that merely holds the routine.
const DeclareEntry* FindEntry(const DeclareIndex::Candidates& candidates, std::string_view routine) {
    if (const DeclareEntry* byKey = candidates.WithKey(routine)) return byKey;
    const CaselessSearch search(routine);
    return candidates.First([&](std::string_view statement) { return search.In(statement); });
}

}  // namespace

std::string LookupDeclare(std::span<const DeclareCatalogue> catalogues, std::string_view library,
                          std::string_view routine) {
    if (!routine.empty()) {
        std::optional<DeclareIndex> own;
        const DeclareIndex& index = IsDefault(catalogues) ? DefaultIndex() : own.emplace(catalogues);
        if (const DeclareEntry* entry = FindEntry(index.For(library), routine)) return std::string(entry->Statement);
    }
    return FallbackDeclareLine(library, routine);
}

}  // namespace redere6
