// Generated: the winspool Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function EnumPrinters Lib \"winspool.drv\" Alias \"EnumPrintersA\" (ByVal flags As Long, ByVal name As "
     "String, ByVal Level As Long, pPrinterEnum As Byte, ByVal cdBuf As Long, pcbNeeded As Long, pcReturned As Long) "
     "As Long",
     "EnumPrintersA"},
};
}  // namespace

std::span<const DeclareEntry> WinspoolDeclares() { return kEntries; }

}  // namespace redere6
