// Generated: the lz32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function LZCopy Lib \"lz32.dll\" Alias \"LZCopy\" (ByVal hfSource As Long, ByVal hfDest As Long) As Long",
     "LZCopy"},
};
}  // namespace

std::span<const DeclareEntry> Lz32Declares() { return kEntries; }

}  // namespace redere6
