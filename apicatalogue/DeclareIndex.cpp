#include "apicatalogue/DeclareIndex.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "platform/LibraryNames.h"

namespace redere6 {

namespace {

// Orders texts by length, then by their ASCII lower case: texts equal ignoring ASCII case sort together,
// and most comparisons end at the lengths.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The text between the quotes after " Lib "; empty when the statement has none.
std::string_view LibTextOf(std::string_view statement) {
    constexpr std::string_view kLib = " Lib \"";
    const std::size_t start = statement.find(kLib);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = statement.substr(start + kLib.size());
    return rest.substr(0, rest.find('"'));
}

// The name a statement declares: the word after "Declare Function " or "Declare Sub "; empty when it
// has neither.
std::string_view NameOf(std::string_view statement) {
    for (const std::string_view head : {std::string_view("Declare Function "), std::string_view("Declare Sub ")}) {
        if (!statement.starts_with(head)) continue;
        const std::string_view rest = statement.substr(head.size());
        return rest.substr(0, rest.find(' '));
    }
    return {};
}

// Only a name without upper-case letters equals a library name once that is lower-cased.
bool IsLowerCase(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool ByCatalogueKeyPosition(const DeclareIndex::Filed& a, const DeclareIndex::Filed& b) {
    if (a.Catalogue != b.Catalogue) return a.Catalogue < b.Catalogue;
    if (const int key = CompareIgnoringAsciiCase(a.Entry->Key, b.Entry->Key)) return key < 0;
    return a.Position < b.Position;
}

bool ByLibraryCataloguePosition(const DeclareIndex::Filed& a, const DeclareIndex::Filed& b) {
    if (const int library = CompareIgnoringAsciiCase(a.Library, b.Library)) return library < 0;
    if (a.Catalogue != b.Catalogue) return a.Catalogue < b.Catalogue;
    return a.Position < b.Position;
}

bool ByLibraryKeyCataloguePosition(const DeclareIndex::Filed& a, const DeclareIndex::Filed& b) {
    if (const int library = CompareIgnoringAsciiCase(a.Library, b.Library)) return library < 0;
    if (const int key = CompareIgnoringAsciiCase(a.Entry->Key, b.Entry->Key)) return key < 0;
    if (a.Catalogue != b.Catalogue) return a.Catalogue < b.Catalogue;
    return a.Position < b.Position;
}

}  // namespace

DeclareIndex::DeclareIndex(std::span<const DeclareCatalogue> catalogues) : catalogues_(catalogues) {
    for (std::uint32_t c = 0; c < catalogues.size(); ++c) {
        const DeclareCatalogue& catalogue = catalogues[c];
        keysOf_.push_back(byKey_.size());
        // The name with its extension selects even when empty; an empty bare name selects nothing.
        if (IsLowerCase(catalogue.NameWithExtension)) names_.push_back({catalogue.NameWithExtension, c});
        if (!catalogue.BareName.empty() && IsLowerCase(catalogue.BareName)) names_.push_back({catalogue.BareName, c});
        for (std::uint32_t p = 0; p < catalogue.Entries.size(); ++p) {
            const DeclareEntry& entry = catalogue.Entries[p];
            const std::string_view lib = LibTextOf(entry.Statement);
            const Filed filed{WithoutDllExtension(lib), &entry, c, p};
            byKey_.push_back(filed);
            if (!lib.empty()) byLibrary_.push_back(filed);
        }
    }
    keysOf_.push_back(byKey_.size());
    std::sort(names_.begin(), names_.end(), [](const Name& a, const Name& b) {
        if (const int name = CompareIgnoringAsciiCase(a.Text, b.Text)) return name < 0;
        return a.Catalogue < b.Catalogue;
    });
    std::sort(byKey_.begin(), byKey_.end(), ByCatalogueKeyPosition);
    byLibraryKey_ = byLibrary_;
    std::sort(byLibrary_.begin(), byLibrary_.end(), ByLibraryCataloguePosition);
    std::sort(byLibraryKey_.begin(), byLibraryKey_.end(), ByLibraryKeyCataloguePosition);
}

DeclareIndex::Candidates::Candidates(const DeclareIndex& index, std::string_view library)
    : index_(index), library_(WithoutDllExtension(library)), selected_(kNone) {
    const auto name = std::partition_point(index.names_.begin(), index.names_.end(), [&](const Name& n) {
        return CompareIgnoringAsciiCase(n.Text, library) < 0;
    });
    if (name != index.names_.end() && EqualIgnoringAsciiCase(name->Text, library)) {
        selected_ = name->Catalogue;
        own_ = index.catalogues_[selected_].Entries;
    }
}

std::array<std::span<const DeclareIndex::Filed>, 2> DeclareIndex::Candidates::FiledElsewhere() const {
    const std::vector<Filed>& filed = index_.byLibrary_;
    const auto first = std::partition_point(
        filed.begin(), filed.end(), [&](const Filed& f) { return CompareIgnoringAsciiCase(f.Library, library_) < 0; });
    const auto last = std::partition_point(
        first, filed.end(), [&](const Filed& f) { return CompareIgnoringAsciiCase(f.Library, library_) == 0; });
    // Sorted by catalogue within the library: the selected catalogue's own entries are one run, left out.
    const auto ownFirst = std::partition_point(first, last, [&](const Filed& f) { return f.Catalogue < selected_; });
    const auto ownLast = std::partition_point(ownFirst, last, [&](const Filed& f) { return f.Catalogue == selected_; });
    return {{{first, ownFirst}, {ownLast, last}}};
}

const DeclareEntry* DeclareIndex::Candidates::WithKey(std::string_view routine) const {
    // Several entries may declare one export under different names (GetCurrentTime and GetTickCount both
    // export GetTickCount): the one named as the export is what programs declare.
    const DeclareEntry* first = nullptr;
    const auto consider = [&](const DeclareEntry* entry) {
        if (!first) first = entry;
        return EqualIgnoringAsciiCase(NameOf(entry->Statement), routine);
    };
    if (selected_ != kNone) {
        const auto begin = index_.byKey_.begin() + static_cast<std::ptrdiff_t>(index_.keysOf_[selected_]);
        const auto end = index_.byKey_.begin() + static_cast<std::ptrdiff_t>(index_.keysOf_[selected_ + 1]);
        for (auto own = std::partition_point(
                 begin, end, [&](const Filed& f) { return CompareIgnoringAsciiCase(f.Entry->Key, routine) < 0; });
             own != end && EqualIgnoringAsciiCase(own->Entry->Key, routine); ++own)
            if (consider(own->Entry)) return own->Entry;
    }
    // Sorted by catalogue within the library and Key: those not filed in the selected catalogue.
    const std::vector<Filed>& filed = index_.byLibraryKey_;
    for (auto at = std::partition_point(filed.begin(), filed.end(),
                                        [&](const Filed& f) {
                                            if (const int library = CompareIgnoringAsciiCase(f.Library, library_))
                                                return library < 0;
                                            return CompareIgnoringAsciiCase(f.Entry->Key, routine) < 0;
                                        });
         at != filed.end() && EqualIgnoringAsciiCase(at->Library, library_) &&
         EqualIgnoringAsciiCase(at->Entry->Key, routine);
         ++at)
        if (at->Catalogue != selected_ && consider(at->Entry)) return at->Entry;
    return first;
}

}  // namespace redere6
