#include "target/run/LibraryExchange.h"

namespace redere6 {

void ExchangeWithLibrary(RunContext&, const ExternalControl&) {}

}  // namespace redere6
