#include "apicatalogue/DeclareLookup.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "apicatalogue/ApiCatalogue.h"
#include "platform/AsciiCase.h"
#include "platform/LibraryNames.h"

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

// The text between the quotes after " Lib "; empty when the statement has none.
std::string_view LibTextOf(std::string_view statement) {
    constexpr std::string_view kLib = " Lib \"";
    const std::size_t start = statement.find(kLib);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = statement.substr(start + kLib.size());
    return rest.substr(0, rest.find('"'));
}

bool LibNames(std::string_view statement, std::string_view library) {
    const std::string_view lib = LibTextOf(statement);
    return !lib.empty() && EqualIgnoringAsciiCase(WithoutDllExtension(lib), WithoutDllExtension(library));
}

// The entries a lookup searches, in order: the library's own catalogue, then, of every other catalogue,
// the entries whose Lib text names the library (a catalogue holds a few filed under another library).
class Candidates {
public:
    Candidates(std::span<const DeclareCatalogue> catalogues, std::string_view library)
        : catalogues_(catalogues), library_(library), own_(SelectCatalogue(catalogues, library)) {}

    template <typename Matches>
    const DeclareEntry* Find(Matches matches) const {
        if (own_)
            for (const DeclareEntry& entry : own_->Entries)
                if (matches(entry)) return &entry;
        for (const DeclareCatalogue& catalogue : catalogues_) {
            if (&catalogue == own_) continue;
            for (const DeclareEntry& entry : catalogue.Entries)
                if (LibNames(entry.Statement, library_) && matches(entry)) return &entry;
        }
        return nullptr;
    }

private:
    std::span<const DeclareCatalogue> catalogues_;
    std::string_view library_;
    const DeclareCatalogue* own_;
};

// An exact Key anywhere before a text that merely holds the routine.
const DeclareEntry* FindEntry(const Candidates& candidates, std::string_view routine) {
    if (const DeclareEntry* byKey =
            candidates.Find([&](const DeclareEntry& entry) { return EqualIgnoringAsciiCase(entry.Key, routine); }))
        return byKey;
    const CaselessSearch search(routine);
    return candidates.Find([&](const DeclareEntry& entry) { return search.In(entry.Statement); });
}

}  // namespace

std::string LookupDeclare(std::span<const DeclareCatalogue> catalogues, std::string_view library,
                          std::string_view routine) {
    if (!routine.empty())
        if (const DeclareEntry* entry = FindEntry(Candidates(catalogues, library), routine))
            return std::string(entry->Statement);
    return FallbackDeclareLine(library, routine);
}

}  // namespace redere6
