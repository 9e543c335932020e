#pragma once

// The parts of a catalogued Declare statement, read by the tests' Declare reader, and the thirteen
// catalogues by library name, for tests that hold the generated tables against what is known of
// their rows.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "apicatalogue/DeclareCatalogue.h"
#include "tests/VbDeclareSyntax.h"

namespace declareparts {

using Entries = std::span<const redere6::DeclareEntry>;
using EntriesOf = Entries (*)();

// A catalogue as the test addresses it: the library name a target gives and the table's function.
struct NamedCatalogue {
    std::string_view Library;
    EntriesOf Table;
};

inline constexpr NamedCatalogue kAdvapi32{"advapi32", redere6::Advapi32Declares};
inline constexpr NamedCatalogue kComdlg32{"comdlg32", redere6::Comdlg32Declares};
inline constexpr NamedCatalogue kGdi32{"gdi32", redere6::Gdi32Declares};
inline constexpr NamedCatalogue kImm32{"imm32", redere6::Imm32Declares};
inline constexpr NamedCatalogue kKernel32{"kernel32", redere6::Kernel32Declares};
inline constexpr NamedCatalogue kLz32{"lz32", redere6::Lz32Declares};
inline constexpr NamedCatalogue kMpr{"mpr", redere6::MprDeclares};
inline constexpr NamedCatalogue kNetapi32{"netapi32", redere6::Netapi32Declares};
inline constexpr NamedCatalogue kShell32{"shell32", redere6::Shell32Declares};
inline constexpr NamedCatalogue kUser32{"user32", redere6::User32Declares};
inline constexpr NamedCatalogue kVersion{"version", redere6::VersionDeclares};
inline constexpr NamedCatalogue kWinmm{"winmm", redere6::WinmmDeclares};
inline constexpr NamedCatalogue kWinspool{"winspool.drv", redere6::WinspoolDeclares};

inline constexpr NamedCatalogue kAllCatalogues[] = {kAdvapi32, kComdlg32, kGdi32,  kImm32,   kKernel32, kLz32,    kMpr,
                                                    kNetapi32, kShell32,  kUser32, kVersion, kWinmm,    kWinspool};

inline constexpr std::string_view kFunctionHead = "Declare Function ";

// The parts as the tests' Declare reader reads them, as far as the statement's shape goes.
inline bool IsSub(std::string_view statement) {
    const vbsyntax::ParsedDeclare parts = vbsyntax::ReadDeclareParts(statement);
    return !parts.IsFunction && !parts.Name.empty();
}

inline std::string NameOf(std::string_view statement) { return vbsyntax::ReadDeclareParts(statement).Name; }

inline std::string LibTextOf(std::string_view statement) { return vbsyntax::ReadDeclareParts(statement).Lib; }

// The Alias exactly as it stands between its quotes; none when the statement has no Alias text.
inline std::optional<std::string> AliasOf(std::string_view statement) {
    return vbsyntax::ReadDeclareParts(statement).Alias;
}

// The export the statement declares: its Alias without surrounding blanks, or its Name.
inline std::string KeyOf(std::string_view statement) { return vbsyntax::ReadDeclareParts(statement).ExportName(); }

// What follows the parameter list (" As Long", a comment...); none for a statement without one.
inline std::optional<std::string> AfterParametersOf(std::string_view statement) {
    return vbsyntax::ReadDeclareParts(statement).AfterParameters;
}

inline bool HasEmptyParameterList(std::string_view statement) {
    const vbsyntax::ParsedDeclare parts = vbsyntax::ReadDeclareParts(statement);
    return parts.AfterParameters && parts.Parameters.empty();
}

// The lowest index whose statement is the given text: the entry a lookup answer stands for.
inline std::optional<std::size_t> IndexOfStatement(Entries entries, std::string_view statement) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Statement == statement) return i;
    return std::nullopt;
}

}  // namespace declareparts
