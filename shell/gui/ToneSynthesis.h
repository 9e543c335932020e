#pragma once

#include <vector>

namespace redere6 {

// One tone of the Beep service as samples from -1 to 1: a sine of the frequency for the duration,
// faded in and out over a few milliseconds so that it starts and stops without a click.
std::vector<float> ToneSamples(int frequency, int milliseconds, int sampleRate);

}  // namespace redere6
