// Generated: the gdi32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function AddFontResource Lib \"gdi32\" Alias \"AddFontResourceA\" (ByVal lpFileName As String) As Long",
     "AddFontResourceA"},
};
}  // namespace

std::span<const DeclareEntry> Gdi32Declares() { return kEntries; }

}  // namespace redere6
