#pragma once

#include <memory>

#include "platform/Beeper.h"

namespace redere6 {

// The Beep service of this machine: real tones on the default audio output when there is one,
// silence otherwise. A tone is queued and played while the caller goes on.
std::unique_ptr<Beeper> MakeSystemBeeper();

}  // namespace redere6
