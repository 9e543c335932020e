// Generated: the comdlg32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function GetOpenFileName Lib \"comdlg32.dll\" Alias \"GetOpenFileNameA\" (pOpenfilename As OPENFILENAME) "
     "As Long",
     "GetOpenFileNameA"},
};
}  // namespace

std::span<const DeclareEntry> Comdlg32Declares() { return kEntries; }

}  // namespace redere6
