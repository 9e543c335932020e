#pragma once

#include <span>
#include <string_view>

namespace redere6 {

// One catalogued Declare statement.
struct DeclareEntry {
    // The whole statement, exactly as it goes into the rebuilt source.
    std::string_view Statement;
    // The export it declares: its Alias without surrounding blanks, or its Name when it has no Alias.
    std::string_view Key;
};

// The Declare statements of one Windows library, in the order the lookup searches them.
struct DeclareCatalogue {
    // Library names that select it, compared with the target's library name in lower case.
    std::string_view NameWithExtension;  // "kernel32.dll"
    std::string_view BareName;           // "kernel32"; empty when the extension is required
    std::span<const DeclareEntry> Entries;
};

// The thirteen catalogues, in the order the lookup tests their library names.
std::span<const DeclareCatalogue> DeclareCatalogues();

// Each library's statements, generated (see the file of each).
std::span<const DeclareEntry> Advapi32Declares();
std::span<const DeclareEntry> Comdlg32Declares();
std::span<const DeclareEntry> Gdi32Declares();
std::span<const DeclareEntry> Imm32Declares();
std::span<const DeclareEntry> Kernel32Declares();
std::span<const DeclareEntry> Lz32Declares();
std::span<const DeclareEntry> MprDeclares();
std::span<const DeclareEntry> Netapi32Declares();
std::span<const DeclareEntry> Shell32Declares();
std::span<const DeclareEntry> User32Declares();
std::span<const DeclareEntry> VersionDeclares();
std::span<const DeclareEntry> WinmmDeclares();
std::span<const DeclareEntry> WinspoolDeclares();

}  // namespace redere6
