// Generated: the user32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function LoadKeyboardLayout Lib \"user32\" Alias \"LoadKeyboardLayoutA\" (ByVal pwszKLID As String, "
     "ByVal flags As Long) As Long",
     "LoadKeyboardLayoutA"},
};
}  // namespace

std::span<const DeclareEntry> User32Declares() { return kEntries; }

}  // namespace redere6
