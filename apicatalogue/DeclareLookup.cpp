#include "apicatalogue/DeclareLookup.h"

#include <algorithm>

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

// Compares byte by byte in lower case, so no entry is copied to be searched.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
    const auto lowerEqual = [](char a, char b) { return AsciiLower(a) == AsciiLower(b); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), lowerEqual) != text.end();
}

const DeclareEntry* FindEntry(std::span<const DeclareEntry> entries, std::string_view routine) {
    const auto byKey = std::find_if(entries.begin(), entries.end(), [&](const DeclareEntry& entry) {
        return EqualIgnoringAsciiCase(entry.Key, routine);
    });
    if (byKey != entries.end()) return &*byKey;
    const auto byText = std::find_if(entries.begin(), entries.end(), [&](const DeclareEntry& entry) {
        return ContainsIgnoringAsciiCase(entry.Statement, routine);
    });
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
