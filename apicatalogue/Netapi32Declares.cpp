// Generated: the netapi32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function Netbios Lib \"netapi32.dll\" Alias \"Netbios\" (pncb As NCB) As Byte", "Netbios"},
};
}  // namespace

std::span<const DeclareEntry> Netapi32Declares() { return kEntries; }

}  // namespace redere6
