// Generated: the shell32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function DragQueryFile Lib \"shell32.dll\" Alias \"DragQueryFileA\" (ByVal HDROP As Long, ByVal UINT As "
     "Long, ByVal lpStr As String, ByVal ch As Long) As Long",
     "DragQueryFileA"},
};
}  // namespace

std::span<const DeclareEntry> Shell32Declares() { return kEntries; }

}  // namespace redere6
