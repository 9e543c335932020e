#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

// The catalogues' entries sorted once, so that a lookup reads only the entries its library can
// answer from (the candidates of LookupDeclare, see DeclareLookup.h): which catalogue a library name
// selects, each catalogue's entries by Key, and every entry by the library its Lib text names. Read
// only once built, so one index serves any number of threads.
class DeclareIndex {
public:
    explicit DeclareIndex(std::span<const DeclareCatalogue> catalogues);

    // An entry with where it is filed; Library is its Lib text without a final ".dll".
    struct Filed {
        std::string_view Library;
        const DeclareEntry* Entry;
        std::uint32_t Catalogue;
        std::uint32_t Position;
    };

    // The entries a lookup of one library searches, in order: the selected catalogue's own, then the
    // entries of the others whose Lib text names the library.
    class Candidates {
    public:
        // Of the candidates whose Key equals the routine ignoring ASCII case, the first whose declared name
        // equals it too, else the first; null when none does.
        const DeclareEntry* WithKey(std::string_view routine) const;

        // The first candidate whose statement `holds`, or null.
        template <typename Holds>
        const DeclareEntry* First(Holds holds) const {
            for (const DeclareEntry& entry : own_)
                if (holds(entry.Statement)) return &entry;
            for (const std::span<const Filed> part : FiledElsewhere())
                for (const Filed& filed : part)
                    if (holds(filed.Entry->Statement)) return filed.Entry;
            return nullptr;
        }

    private:
        friend class DeclareIndex;
        Candidates(const DeclareIndex& index, std::string_view library);

        // The entries of the other catalogues whose Lib text names the library: those filed before the
        // selected catalogue and those after it.
        std::array<std::span<const Filed>, 2> FiledElsewhere() const;

        const DeclareIndex& index_;
        std::string_view library_;  // without a final ".dll"
        std::uint32_t selected_;    // the catalogue selected, or kNone
        std::span<const DeclareEntry> own_;
    };

    Candidates For(std::string_view library) const { return Candidates(*this, library); }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Name {
        std::string_view Text;
        std::uint32_t Catalogue;
    };

    std::span<const DeclareCatalogue> catalogues_;
    std::vector<Name> names_;          // by name, then catalogue
    std::vector<Filed> byKey_;         // every entry, by catalogue, Key, position
    std::vector<std::size_t> keysOf_;  // where each catalogue's entries start in byKey_, and the end
    std::vector<Filed> byLibrary_;     // entries with a Lib text, by library, catalogue, position
    std::vector<Filed> byLibraryKey_;  // the same, by library, Key, catalogue, position
};

}  // namespace redere6
