#pragma once

// Plain-text readings of a catalogued Declare statement and the thirteen catalogues by library name, for
// tests that hold the generated tables against what is known of their rows.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "apicatalogue/DeclareCatalogue.h"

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
inline constexpr std::string_view kSubHead = "Declare Sub ";
inline constexpr std::string_view kAliasAfterLib = " Alias \"";

inline bool IsSub(std::string_view statement) { return statement.starts_with(kSubHead); }

// The Name: between the head and " Lib ".
inline std::string_view NameOf(std::string_view statement) {
    const std::size_t start = IsSub(statement) ? kSubHead.size() : kFunctionHead.size();
    return statement.substr(start, statement.find(" Lib ") - start);
}

// The position of the double quote that closes the Lib text.
inline std::size_t LibTextEnd(std::string_view statement) { return statement.find('"', statement.find('"') + 1); }

inline std::string_view LibTextOf(std::string_view statement) {
    const std::size_t open = statement.find('"');
    return statement.substr(open + 1, LibTextEnd(statement) - open - 1);
}

// The Alias exactly as it stands between its quotes; none when no quoted Alias follows the Lib text.
inline std::optional<std::string_view> AliasOf(std::string_view statement) {
    const std::size_t after = LibTextEnd(statement) + 1;
    if (statement.substr(after, kAliasAfterLib.size()) != kAliasAfterLib) return std::nullopt;
    const std::size_t open = after + kAliasAfterLib.size();
    return statement.substr(open, statement.find('"', open) - open);
}

inline std::string_view TrimBlanks(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// The export the statement declares: its Alias without surrounding blanks, or its Name.
inline std::string_view KeyOf(std::string_view statement) {
    const auto alias = AliasOf(statement);
    return alias ? TrimBlanks(*alias) : NameOf(statement);
}

// What follows the parameter list (" As Long", a comment...); none for a statement without one.
inline std::optional<std::string_view> AfterParametersOf(std::string_view statement) {
    const std::size_t close = statement.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    return statement.substr(close + 1);
}

inline bool HasEmptyParameterList(std::string_view statement) {
    const std::size_t close = statement.rfind(')');
    return close != std::string_view::npos && close > 0 && statement[close - 1] == '(';
}

// The lowest index whose statement is the given text: the entry a lookup answer stands for.
inline std::optional<std::size_t> IndexOfStatement(Entries entries, std::string_view statement) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Statement == statement) return i;
    return std::nullopt;
}

}  // namespace declareparts
