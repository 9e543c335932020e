/*
 * Lists the thirteen library catalogues, each pairing a library name with and without extension
 * with that library's generated Declare entries.
 */
#include "apicatalogue/DeclareCatalogue.h"

#include <array>

namespace redere6 {

std::span<const DeclareCatalogue> DeclareCatalogues() {
    // Position here becomes the catalogue number the index breaks ties with; winspool.drv leaves
    // its bare name empty, so only its full name selects it.
    static const std::array<DeclareCatalogue, 13> catalogues = {{
        {"advapi32.dll", "advapi32", Advapi32Declares()},
        {"comdlg32.dll", "comdlg32", Comdlg32Declares()},
        {"gdi32.dll", "gdi32", Gdi32Declares()},
        {"imm32.dll", "imm32", Imm32Declares()},
        {"kernel32.dll", "kernel32", Kernel32Declares()},
        {"lz32.dll", "lz32", Lz32Declares()},
        {"mpr.dll", "mpr", MprDeclares()},
        {"netapi32.dll", "netapi32", Netapi32Declares()},
        {"shell32.dll", "shell32", Shell32Declares()},
        {"user32.dll", "user32", User32Declares()},
        {"version.dll", "version", VersionDeclares()},
        {"winmm.dll", "winmm", WinmmDeclares()},
        {"winspool.drv", "", WinspoolDeclares()},
    }};
    return catalogues;
}

}  // namespace redere6
