// Generated: the mpr Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function WNetAddConnection Lib \"mpr.dll\" Alias \"WNetAddConnectionA\" (ByVal lpszNetPath As String, "
     "ByVal lpszPassword As String, ByVal lpszLocalName As String) As Long",
     "WNetAddConnectionA"},
};
}  // namespace

std::span<const DeclareEntry> MprDeclares() { return kEntries; }

}  // namespace redere6
