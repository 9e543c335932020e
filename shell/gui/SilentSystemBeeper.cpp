#include "shell/gui/SystemBeeper.h"

namespace redere6 {

// Built without Qt Multimedia: no audio route, so the tones are not heard.
std::unique_ptr<Beeper> MakeSystemBeeper() { return std::make_unique<SilentBeeper>(); }

}  // namespace redere6
